#ifndef PLENKO_SECOND_MOMENT_H
#define PLENKO_SECOND_MOMENT_H

#include <cmath>

// The integral of |x - g|^2 over the triangle (p, q, r): with a, b, c the
// corners relative to g, |area| / 6 * (a.a + b.b + c.c + a.b + b.c + c.a).
// In double: the corners are floats, but the squares of a cell's small
// offsets would lose most of their digits in single precision.
template <class Point>
double second_moment_about(const Point& g, const Point& p, const Point& q, const Point& r)
{
  const double ax = double(p.x()) - g.x(), ay = double(p.y()) - g.y();
  const double bx = double(q.x()) - g.x(), by = double(q.y()) - g.y();
  const double cx = double(r.x()) - g.x(), cy = double(r.y()) - g.y();
  const double area = std::abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / 2;
  return area / 6 *
         (ax * ax + ay * ay + bx * bx + by * by + cx * cx + cy * cy + ax * bx + ay * by +
          bx * cx + by * cy + cx * ax + cy * ay);
}

#endif
