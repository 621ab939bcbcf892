#ifndef PLENKO_PERIOD_H
#define PLENKO_PERIOD_H

#include "diagram/run_description.h"

#include <algorithm>
#include <cmath>

// Generators of a periodic domain live in the half-open rectangle
// [0, 1) x [0, H), H rounded to float as the points are; anything outside
// it is a copy of a generator across a side.
template <class Point>
bool in_period(const Domain& domain, const Point& p)
{
  return 0 <= p.x() && p.x() < 1 && 0 <= p.y() && p.y() < static_cast<float>(domain.height);
}

// c reduced modulo `length` into [0, length) in double, then rounded; a
// value so close below `length` that it rounds up to it is the side's
// other end, 0.
inline float wrapped_coordinate(double c, double length)
{
  const float w = static_cast<float>(c - length * std::floor(c / length));
  return w < static_cast<float>(length) ? w : 0.f;
}

// Where a point placed or moved to p stays: wrapped into the period on the
// torus, at the nearest point of a polygon (just inside its boundary, for
// a point outside it), projected onto the closed rectangle otherwise.
template <class Point>
Point confined_point(const Domain& domain, double x, double y)
{
  if (domain.kind == Domain::polygon) {
    const Point p(static_cast<float>(x), static_cast<float>(y));
    if (domain.region->contains(p.x(), p.y()))
      return p;
    const Outline_point q = domain.region->nearest_inside(x, y);
    return Point(static_cast<float>(q.x), static_cast<float>(q.y));
  }
  if (domain.kind == Domain::periodic)
    return Point(wrapped_coordinate(x, domain.width()), wrapped_coordinate(y, domain.height));
  return Point(static_cast<float>(std::clamp(x, 0.0, domain.width())),
               static_cast<float>(std::clamp(y, 0.0, domain.height)));
}

// A point already in the period wraps to itself.
template <class Point>
Point confined_point(const Domain& domain, const Point& p)
{
  if (domain.kind == Domain::periodic && in_period(domain, p))
    return p;
  return confined_point<Point>(domain, p.x(), p.y());
}

// The difference between two points, (dx, dy) apart as given: on the torus
// the shortest among its images across the sides.
struct Offset {
  double x, y;
};

// A difference well within half a period is its own shortest image, and
// needs no division: nearly every step of a generator is.
inline double shortest_image(double d, double length)
{
  return std::abs(d) < 0.25 * length ? d : d - length * std::round(d / length);
}

inline Offset offset(const Domain& domain, double dx, double dy)
{
  if (domain.bounded())
    return {dx, dy};
  return {shortest_image(dx, domain.width()), shortest_image(dy, domain.height)};
}

#endif
