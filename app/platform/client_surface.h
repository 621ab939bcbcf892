#ifndef PLENKO_PLATFORM_CLIENT_SURFACE_H
#define PLENKO_PLATFORM_CLIENT_SURFACE_H

#include "app/platform/device_context.h"
#include "app/platform/geometry.h"

#include <QWindow>

#include <memory>

class CWnd;

// The client area of a dialog without controls: a native window of its own
// that the program draws into with OpenGL and that turns Qt's expose, resize
// and mouse events into the dialog's paint, size and mouse notices.
class Client_surface : public QWindow {
public:
  explicit Client_surface(CWnd& owner);
  ~Client_surface() override;

  Device_context& device() { return dc; }
  QSize pixel_size() const;

  // A size notice if the size in pixels differs from the last one sent; the
  // first is sent at creation, right after the creation notice.
  void send_size();
  void invalidate();
  void validate() { invalid = false; }
  // A paint notice now, when the area is invalid and on screen.
  void paint_now();

protected:
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  CPoint pixel_position(const QPointF& position) const;

  CWnd& owner;
  Device_context dc{*this};
  QSize sent_size;
  bool invalid = true;
};

#endif
