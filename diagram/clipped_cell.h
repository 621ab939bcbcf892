#ifndef PLENKO_CLIPPED_CELL_H
#define PLENKO_CLIPPED_CELL_H

#include <CGAL/Kernel/global_functions_2.h>

#include <vector>

// The part of a convex polygon that lies at least as close to g as to n:
// the polygon cut by the bisector of g and n. The bisector is taken through
// the midpoint with normal n - g rather than from its line equation, whose
// constant term cancels badly in single precision when g and n are close.
template <class Point>
std::vector<Point> clip_to_nearer_half_plane(const std::vector<Point>& polygon, const Point& g,
                                             const Point& n)
{
  const auto normal = n - g;
  const Point m = CGAL::midpoint(g, n);
  const auto beyond = [&](const Point& p) { return normal * (p - m); };  // > 0: nearer to n

  std::vector<Point> kept;
  kept.reserve(polygon.size() + 1);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    const auto da = beyond(a), db = beyond(b);
    if (da <= 0)
      kept.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0))
      kept.push_back(a + (b - a) * (da / (da - db)));
  }
  return kept;
}

#endif
