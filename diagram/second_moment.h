#ifndef PLENKO_SECOND_MOMENT_H
#define PLENKO_SECOND_MOMENT_H

#include <cmath>

// The moments of a triangle about a generator g, in double: its area, its
// first moment about g (area times the centroid's offset from g) and its
// second moment about g. The corners are floats, but the offsets of a cell
// from its generator are small, and the gradient and the energy that sum
// them over many cells would lose most of their digits in single precision.
struct Moments_about {
  double area = 0, first_x = 0, first_y = 0, second = 0;

  Moments_about& operator+=(const Moments_about& m)
  {
    area += m.area;
    first_x += m.first_x;
    first_y += m.first_y;
    second += m.second;
    return *this;
  }
};

// With a, b, c the corners relative to g: the first moment is
// |area| (a + b + c) / 3 and the second |area| / 6 (a.a + b.b + c.c + a.b +
// b.c + c.a).
template <class Point, class Corner>
Moments_about moments_about(const Point& g, const Corner& p, const Corner& q, const Corner& r)
{
  const double ax = double(p.x()) - g.x(), ay = double(p.y()) - g.y();
  const double bx = double(q.x()) - g.x(), by = double(q.y()) - g.y();
  const double cx = double(r.x()) - g.x(), cy = double(r.y()) - g.y();
  Moments_about m;
  m.area = std::abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / 2;
  m.first_x = m.area * (ax + bx + cx) / 3;
  m.first_y = m.area * (ay + by + cy) / 3;
  m.second = m.area / 6 *
             (ax * ax + ay * ay + bx * bx + by * by + cx * cx + cy * cy + ax * bx + ay * by +
              bx * cx + by * cy + cx * ax + cy * ay);
  return m;
}

// The moments about g of the triangle (g, a, b), signed by its orientation:
// summed over the oriented stretches of a region's boundary, the region's
// own moments, however many pieces and holes it has.
template <class Point, class Corner>
Moments_about signed_moments_about(const Point& g, const Corner& a, const Corner& b)
{
  const double ax = double(a.x()) - g.x(), ay = double(a.y()) - g.y();
  const double bx = double(b.x()) - g.x(), by = double(b.y()) - g.y();
  Moments_about m;
  m.area = (ax * by - ay * bx) / 2;
  m.first_x = m.area * (ax + bx) / 3;
  m.first_y = m.area * (ay + by) / 3;
  m.second = m.area / 6 * (ax * ax + ay * ay + bx * bx + by * by + ax * bx + ay * by);
  return m;
}

#endif
