#ifndef PLENKO_TESTS_DIAGRAM_PIXEL_CLIPPING_H
#define PLENKO_TESTS_DIAGRAM_PIXEL_CLIPPING_H

#include "diagram/density.h"
#include "diagram/run_description.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The integrals of a picture's density over a polygon the plain way, to
// check the boundary integrals against: the polygon is cut to every pixel
// it meets, and each piece weighed by the pixel's value by the shoelace
// formulas. The picture is fitted into the domain here too, and repeated
// with the period on the torus. Nothing of the program's density is used.
namespace pixel_clipping {

struct Point {
  double x, y;
};
typedef std::vector<Point> Polygon;

struct Moments {
  double mass = 0, cx = 0, cy = 0, second = 0;  // second about g
};

// The part of a convex polygon with a x + b y <= c.
inline Polygon keep_below(const Polygon& polygon, double a, double b, double c)
{
  Polygon kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    const double dp = a * p.x + b * p.y - c, dq = a * q.x + b * q.y - c;
    if (dp <= 0)
      kept.push_back(p);
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
      const double t = dp / (dp - dq);
      kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return kept;
}

inline Polygon within(const Polygon& polygon, double x0, double y0, double x1, double y1)
{
  return keep_below(keep_below(keep_below(keep_below(polygon, -1, 0, -x0), 1, 0, x1), 0, -1, -y0),
                    0, 1, y1);
}

// Area, first moment and second moment about g of a polygon, unsigned.
inline Moments shoelace(const Polygon& polygon, const Point& g)
{
  double a = 0, mx = 0, my = 0, s = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const double px = polygon[i].x - g.x, py = polygon[i].y - g.y;
    const Point& next = polygon[(i + 1) % polygon.size()];
    const double qx = next.x - g.x, qy = next.y - g.y;
    const double cross = px * qy - qx * py;
    a += cross / 2;
    mx += (px + qx) * cross / 6;
    my += (py + qy) * cross / 6;
    s += cross * (px * px + px * qx + qx * qx + py * py + py * qy + qy * qy) / 12;
  }
  const double sign = a < 0 ? -1 : 1;
  return {sign * a, sign * (mx + a * g.x), sign * (my + a * g.y), sign * s};
}

inline void add(Moments& sum, const Moments& m, double weight)
{
  sum.mass += weight * m.mass;
  sum.cx += weight * m.cx;
  sum.cy += weight * m.cy;
  sum.second += weight * m.second;
}

// The floor over the whole polygon, and each pixel's excess over it.
inline Moments moments(const Luminance_image& image, double gamma, const Domain& domain,
                       const Polygon& polygon, const Point& g)
{
  const double width = 1, height = domain.height;
  const double side = std::min(width / image.width, height / image.height);
  const double x0 = (width - side * image.width) / 2, y0 = (height - side * image.height) / 2;
  Moments sum;
  add(sum, shoelace(polygon, g), Density::floor);
  const int copies = domain.kind == Domain::periodic ? 1 : 0;
  for (int i = -copies; i <= copies; ++i)
    for (int j = -copies; j <= copies; ++j)
      for (std::size_t row = 0; row < image.height; ++row)
        for (std::size_t column = 0; column < image.width; ++column) {
          const double l = image.values[row * image.width + column];
          const double left = x0 + i * width + column * side;
          const double top = y0 + j * height + (image.height - row) * side;
          const Polygon piece = within(polygon, left, top - side, left + side, top);
          if (piece.size() >= 3)
            add(sum, shoelace(piece, g), std::pow(1 - l, gamma));
        }
  return sum;
}

}  // namespace pixel_clipping

#endif
