#include "app/platform/client_surface.h"

#include "app/platform/dialog_window.h"
#include "app/platform/handler_guard.h"
#include "app/platform/wnd.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

Client_surface::Client_surface(CWnd& owner) : owner(owner)
{
  setObjectName(QStringLiteral("client"));
  setSurfaceType(QSurface::OpenGLSurface);
}

Client_surface::~Client_surface() = default;

// Qt measures in logical pixels; the program gets device pixels, the units
// of glViewport, so that on a scaled screen the viewport still covers the
// whole area and mouse positions map onto the same square.
QSize Client_surface::pixel_size() const
{
  const qreal ratio = devicePixelRatio();
  return {int(std::lround(width() * ratio)), int(std::lround(height() * ratio))};
}

// Qt reports a device pixel p as p / ratio, which times the ratio may come
// back a hair below p: floor alone would then take the pixel above.
CPoint Client_surface::pixel_position(const QPointF& position) const
{
  const qreal ratio = devicePixelRatio();
  const double hair = 1e-6;
  return {std::int32_t(std::floor(position.x() * ratio + hair)),
          std::int32_t(std::floor(position.y() * ratio + hair))};
}

void Client_surface::send_size()
{
  const QSize size = pixel_size();
  if (size == sent_size)
    return;
  sent_size = size;
  dc.restore_current();
  guarded([this, size] { owner.OnSize(size.width(), size.height()); });
}

void Client_surface::invalidate()
{
  invalid = true;
  requestUpdate();
}

void Client_surface::paint_now()
{
  if (!invalid || !isExposed())
    return;
  dc.restore_current();
  guarded([this] { owner.OnPaint(); });
}

void Client_surface::exposeEvent(QExposeEvent*)
{
  if (!isExposed())
    return;
  invalid = true;  // a swapped buffer does not survive being covered
  paint_now();
}

void Client_surface::resizeEvent(QResizeEvent*)
{
  if (sent_size.isValid())
    send_size();
}

bool Client_surface::event(QEvent* event)
{
  if (event->type() == QEvent::UpdateRequest) {
    paint_now();
    return true;
  }
  if (event->type() == QEvent::Leave)
    guarded([this] { owner.OnMouseLeave(); });
  return QWindow::event(event);
}

void Client_surface::mousePressEvent(QMouseEvent* event)
{
  const CPoint at = pixel_position(event->position());
  const Qt::MouseButton button = event->button();
  guarded([this, at, button] {
    if (button == Qt::LeftButton)
      owner.OnLButtonDown(at);
    else if (button == Qt::RightButton)
      owner.OnRButtonDown(at);
    else if (button == Qt::MiddleButton)
      owner.OnMButtonDown(at);
  });
}

void Client_surface::mouseReleaseEvent(QMouseEvent* event)
{
  const CPoint at = pixel_position(event->position());
  const Qt::MouseButton button = event->button();
  guarded([this, at, button] {
    if (button == Qt::LeftButton)
      owner.OnLButtonUp(at);
    else if (button == Qt::RightButton)
      owner.OnRButtonUp(at);
    else if (button == Qt::MiddleButton)
      owner.OnMButtonUp(at);
  });
}

void Client_surface::mouseMoveEvent(QMouseEvent* event)
{
  const CPoint at = pixel_position(event->position());
  guarded([this, at] { owner.OnMouseMove(at); });
}

void Client_surface::wheelEvent(QWheelEvent* event)
{
  const int delta = event->angleDelta().y();
  const CPoint at = pixel_position(event->position());
  if (delta != 0)
    guarded([this, delta, at] { owner.OnMouseWheel(delta, at); });
}

// A native child window can hold the keyboard focus; its keys belong to
// the dialog, which handles Enter, Escape and the accelerators.
void Client_surface::keyPressEvent(QKeyEvent* event)
{
  if (Dialog_window* dialog = Dialog_window::of(&owner))
    QCoreApplication::sendEvent(dialog, event);
}
