#ifndef PLENKO_BOUNDARY_H
#define PLENKO_BOUNDARY_H

#include <CGAL/intersections.h>

#include <array>

// The sides of the rectangle [0,1] x [0,height], the unit square by
// default, counter-clockwise from the origin: 0 bottom, 1 right, 2 top,
// 3 left. Each side ends where the next begins.
template <class Segment, class Point = typename CGAL::Kernel_traits<Segment>::Kernel::Point_2>
std::array<Segment, 4> domain_sides(typename CGAL::Kernel_traits<Segment>::Kernel::FT height)
{
  const Point p00(0, 0), p10(1, 0), p11(1, height), p01(0, height);
  return {Segment(p00, p10), Segment(p10, p11), Segment(p11, p01), Segment(p01, p00)};
}

// The single point where an object meets a side; false when they miss each
// other or overlap along a stretch.
template <class Object, class Segment, class Point>
bool meets_in_one_point(const Object& object, const Segment& side, Point& point)
{
  const auto result = CGAL::intersection(object, side);
  if (!result)
    return false;
  if (const Point* p = boost::get<Point>(&*result)) {
    point = *p;
    return true;
  }
  return false;
}

template <class Gt, class Tds>
bool Plenko<Gt, Tds>::in_domain(const Point& p, FT height)
{
  return 0 <= p.x() && p.x() <= 1 && 0 <= p.y() && p.y() <= height;
}

// The first side in the order bottom, right, top, left that the object meets
// in a single point. Not the crossing nearest to anything: a ray that enters
// through the left side and leaves through the right reports the right side.
template <class Gt, class Tds>
template <class Object>
bool Plenko<Gt, Tds>::first_boundary_point(const Object& object, Point& point, int& side,
                                           FT height)
{
  const auto sides = domain_sides<Segment>(height);
  for (side = 0; side < 4; ++side)
    if (meets_in_one_point(object, sides[side], point))
      return true;
  side = 3;
  return false;
}

// Appends every single-point crossing in side order; a segment through a
// corner meets both sides there and contributes the corner twice.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::all_boundary_points(const Segment& segment, std::vector<Point>& points,
                                          std::vector<int>& sides, FT height)
{
  const auto domain = domain_sides<Segment>(height);
  for (int k = 0; k < 4; ++k) {
    Point p;
    if (meets_in_one_point(segment, domain[k], p)) {
      points.push_back(p);
      sides.push_back(k);
    }
  }
  return points.size() >= 2;
}

#endif
