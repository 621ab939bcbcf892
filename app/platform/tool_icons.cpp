/*
 * Draws the tool bar pictures as shapes, so one set of coordinates serves every size. tool_icon()
 * scales a painter until the pixmap spans 0 to 1 both ways, and paint() picks the drawing for the
 * icon. Pen and brush stay set in the painter after helpers such as dots() and triangle(), so a
 * drawing must set its own again before its next shape. Later shapes cover earlier ones.
 */
#include "app/platform/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace {

// Glyphs are drawn in a unit box, y downwards; pens are in its units too.
constexpr qreal thin = 0.06;
const QColor ink(40, 40, 40);
const QColor accent(30, 90, 200);

// The default radius makes a dot 0.14 across, a little over 2 pixels in a 16-pixel icon and almost
// 7 in a 48-pixel one.
void dots(QPainter& p, std::initializer_list<QPointF> at, qreal radius = 0.07)
{
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  for (const QPointF& centre : at)
    p.drawEllipse(centre, radius, radius);
}

void frame(QPainter& p)
{
  // A pen of 0.04 in grey keeps the frame fainter than the marks inside it.
  p.setPen(QPen(QColor(150, 150, 150), thin / 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.08, 0.08, 0.84, 0.84));
}

// Points right: `tip` is the rightmost corner and `width` runs back from it. The run icon's tip
// (0.82, 0.5) with 0.6 by 0.7 puts the other corners at (0.22, 0.15) and (0.22, 0.85).
void triangle(QPainter& p, QPointF tip, qreal width, qreal height)
{
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawPolygon(QPolygonF{QPointF(tip.x() - width, tip.y() - height / 2),
                          QPointF(tip.x(), tip.y()),
                          QPointF(tip.x() - width, tip.y() + height / 2)});
}

// A generator moving to its centroid: a dot, an arrow, a ring.
void lloyd_step(QPainter& p)
{
  dots(p, {{0.2, 0.5}});
  p.setPen(QPen(accent, thin));
  p.drawLine(QPointF(0.3, 0.5), QPointF(0.62, 0.5));
  // The head spans x from 0.56 to 0.72, so it hides the end of the shaft at 0.62 and touches the
  // ring, whose left edge is at 0.72.
  triangle(p, {0.72, 0.5}, 0.16, 0.26);
  p.setPen(QPen(ink, thin));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0.82, 0.5), 0.1, 0.1);
}

void repeat(QPainter& p)
{
  p.setPen(QPen(accent, 1.5 * thin));
  p.setBrush(Qt::NoBrush);
  // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
  // runs from 30 to 330 degrees and leaves a gap of 60 on the right.
  p.drawArc(QRectF(0.2, 0.2, 0.6, 0.6), 30 * 16, 300 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  // The start of the arc, where the arrowhead goes: 30 degrees on a circle of radius 0.3, about
  // (0.76, 0.35). The sine is subtracted because y runs downwards. Change it together with the
  // arc's angle and rectangle.
  const QPointF end(0.5 + 0.3 * std::cos(M_PI / 6), 0.5 - 0.3 * std::sin(M_PI / 6));
  p.drawPolygon(QPolygonF{end + QPointF(-0.14, -0.06), end + QPointF(0.1, -0.16), end + QPointF(0.08, 0.1)});
}

// The energy falling into its minimum.
void minimise(QPainter& p)
{
  QPainterPath valley(QPointF(0.1, 0.15));
  // The lowest point of the curve is (0.5, 0.75), since its control points weigh 1:3:3:1 halfway
  // along. The ball, centred at 0.68 with radius 0.1, therefore rests in the valley and overlaps
  // its line.
  valley.cubicTo(QPointF(0.3, 0.95), QPointF(0.7, 0.95), QPointF(0.9, 0.15));
  p.setPen(QPen(ink, thin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(valley);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawEllipse(QPointF(0.5, 0.68), 0.1, 0.1);
}

void fit(QPainter& p)
{
  p.setPen(QPen(ink, thin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.3, 0.3, 0.4, 0.4));
  p.setPen(QPen(accent, thin));
  for (QPointF corner : {QPointF(0.1, 0.1), QPointF(0.9, 0.1), QPointF(0.9, 0.9), QPointF(0.1, 0.9)}) {
    // The signs turn both strokes towards the middle: corner (0.9, 0.1) gives (-0.2, 0.2), so its
    // strokes end at (0.7, 0.1) and (0.9, 0.3).
    const QPointF inward((corner.x() < 0.5 ? 1 : -1) * 0.2, (corner.y() < 0.5 ? 1 : -1) * 0.2);
    p.drawLine(corner, corner + QPointF(inward.x(), 0));
    p.drawLine(corner, corner + QPointF(0, inward.y()));
  }
}

// Three cells meeting at a vertex, their edges running off to the sides.
void voronoi_edges(QPainter& p)
{
  p.setPen(QPen(ink, thin));
  const QPointF vertex(0.5, 0.55);
  p.drawLine(vertex, QPointF(0.5, 0.08));
  p.drawLine(vertex, QPointF(0.1, 0.85));
  p.drawLine(vertex, QPointF(0.9, 0.85));
  dots(p, {{0.25, 0.35}, {0.75, 0.35}, {0.5, 0.85}}, 0.06);
}

void delaunay_edges(QPainter& p)
{
  // `d` lies inside the triangle of the other three, so the lines to it split that into three
  // triangles.
  const QPointF a(0.15, 0.8), b(0.5, 0.15), c(0.85, 0.75), d(0.55, 0.55);
  p.setPen(QPen(accent, thin));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(QPolygonF{a, b, c});
  p.drawLine(a, d);
  p.drawLine(b, d);
  p.drawLine(c, d);
  // Drawn last so that the dots cover the ends of the lines.
  dots(p, {a, b, c, d}, 0.06);
}

void centroids(QPainter& p)
{
  p.setPen(QPen(accent, thin));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0.5, 0.5), 0.3, 0.3);
  dots(p, {{0.5, 0.5}});
}

// A measure falling by orders of magnitude, on its axes.
void convergence(QPainter& p)
{
  p.setPen(QPen(ink, thin / 1.5));
  p.drawLine(QPointF(0.12, 0.1), QPointF(0.12, 0.88));
  p.drawLine(QPointF(0.12, 0.88), QPointF(0.92, 0.88));
  p.setPen(QPen(accent, thin));
  // The growing y values draw a falling line, as y runs downwards.
  p.drawPolyline(QPolygonF{QPointF(0.15, 0.15), QPointF(0.35, 0.4), QPointF(0.55, 0.55),
                           QPointF(0.7, 0.7), QPointF(0.9, 0.76)});
}

void paint(QPainter& p, Tool_icon icon)
{
  switch (icon) {
  // Draws nothing, which leaves the icon fully transparent.
  case Tool_icon::none: break;
  case Tool_icon::random_points:
    frame(p);
    dots(p, {{0.25, 0.3}, {0.62, 0.2}, {0.8, 0.55}, {0.45, 0.5}, {0.2, 0.75}, {0.6, 0.8}});
    break;
  case Tool_icon::grid_points:
    frame(p);
    dots(p, {{0.25, 0.25}, {0.5, 0.25}, {0.75, 0.25}, {0.25, 0.5}, {0.5, 0.5}, {0.75, 0.5},
             {0.25, 0.75}, {0.5, 0.75}, {0.75, 0.75}});
    break;
  case Tool_icon::lloyd_step: lloyd_step(p); break;
  case Tool_icon::run: triangle(p, {0.82, 0.5}, 0.6, 0.7); break;
  case Tool_icon::repeat: repeat(p); break;
  case Tool_icon::minimise: minimise(p); break;
  case Tool_icon::stop:
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(QRectF(0.22, 0.22, 0.56, 0.56));
    break;
  case Tool_icon::fit: fit(p); break;
  case Tool_icon::voronoi_edges: voronoi_edges(p); break;
  case Tool_icon::delaunay_edges: delaunay_edges(p); break;
  case Tool_icon::centroids: centroids(p); break;
  case Tool_icon::convergence: convergence(p); break;
  }
}

}  // namespace

QIcon tool_icon(Tool_icon icon)
{
  QIcon result;
  // Each size is painted afresh instead of scaled from one picture, which keeps the edges sharp;
  // QIcon chooses among them.
  for (int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, so it has to be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: `thin` comes to about 1 pixel at size 16 and 3 at size 48.
    painter.scale(size, size);
    paint(painter, icon);
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}
