/*
 * Draws an icon's cells as filled, outlined polygons with a dot at each generator. The same
 * unit-square picture is drawn afresh for every size instead of being scaled. A null icon gives a
 * plain white square.
 */
#include "app/platform/icon_painter.h"

#include <QPainter>
#include <QPolygonF>

QPixmap icon_pixmap(HICON icon, int size)
{
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::white);
  if (!icon)
    return pixmap;

  // The picture's y axis points up, as in the diagram's domain.
  auto pixel = [size](Icon_point p) { return QPointF(p.x * size, (1.0 - p.y) * size); };
  // One pixel up to size 32, then in proportion: 2 pixels at 64.
  const qreal line = std::max(1.0, size / 32.0);

  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, line));
  for (const Icon_cell& cell : icon->cells) {
    QPolygonF outline;
    for (const Icon_point& corner : cell.corners)
      outline << pixel(corner);
    // QColor ignores the alpha bits of a QRgb, so a plain 0xRRGGBB fill is opaque.
    painter.setBrush(QColor(QRgb(cell.fill)));
    painter.drawPolygon(outline);
  }
  // The dots get their own pass so that no neighbouring cell painted later covers them.
  painter.setBrush(Qt::black);
  for (const Icon_cell& cell : icon->cells)
    painter.drawEllipse(pixel(cell.generator), 1.2 * line, 1.2 * line);
  return pixmap;
}

QIcon window_icon(HICON icon)
{
  QIcon result;
  for (int size : {16, 24, 32, 48, 64})
    result.addPixmap(icon_pixmap(icon, size));
  return result;
}
