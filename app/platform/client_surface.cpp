#include "app/platform/client_surface.h"

#include "app/platform/dialog_window.h"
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
  owner.OnSize(size.width(), size.height());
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
  owner.OnPaint();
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
  return QWindow::event(event);
}

void Client_surface::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    owner.OnLButtonDown(pixel_position(event->position()));
  else if (event->button() == Qt::RightButton)
    owner.OnRButtonDown(pixel_position(event->position()));
  else if (event->button() == Qt::MiddleButton)
    owner.OnMButtonDown(pixel_position(event->position()));
}

void Client_surface::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    owner.OnLButtonUp(pixel_position(event->position()));
  else if (event->button() == Qt::RightButton)
    owner.OnRButtonUp(pixel_position(event->position()));
  else if (event->button() == Qt::MiddleButton)
    owner.OnMButtonUp(pixel_position(event->position()));
}

void Client_surface::mouseMoveEvent(QMouseEvent* event)
{
  owner.OnMouseMove(pixel_position(event->position()));
}

void Client_surface::wheelEvent(QWheelEvent* event)
{
  const int delta = event->angleDelta().y();
  if (delta != 0)
    owner.OnMouseWheel(delta, pixel_position(event->position()));
}

// A native child window can hold the keyboard focus; its keys belong to
// the dialog, which handles Enter, Escape and the accelerators.
void Client_surface::keyPressEvent(QKeyEvent* event)
{
  if (Dialog_window* dialog = Dialog_window::of(&owner))
    QCoreApplication::sendEvent(dialog, event);
}
