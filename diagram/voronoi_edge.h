#ifndef PLENKO_VORONOI_EDGE_H
#define PLENKO_VORONOI_EDGE_H

#include <algorithm>
#include <limits>

// A stretch of a Voronoi edge, in double precision.
struct Voronoi_stretch {
  double x0, y0, x1, y1;
};

namespace voronoi_edge_detail {

// Where the circumcentre of (p, q, r) lies on the bisector of p and q,
// written as (p + q) / 2 + t perp(q - p) with perp turning a quarter
// counter-clockwise:
//
//     t = (r - p) . (r - q) / (2 (q - p) x (r - p))
//
// Differences of float coordinates are exact in double and so are their
// products, so even a nearly flat triangle, whose float circumcentre
// overflows, gives a huge but accurate t of the right sign.
template <class Point>
double circumcentre_parameter(const Point& p, const Point& q, const Point& r)
{
  const double ax = double(q.x()) - p.x(), ay = double(q.y()) - p.y();
  const double bx = double(r.x()) - p.x(), by = double(r.y()) - p.y();
  const double cx = double(r.x()) - q.x(), cy = double(r.y()) - q.y();
  const double cross = ax * by - ay * bx;
  return (bx * cx + by * cy) / (2 * cross);
}

// Cuts the line x(t) = m + t d, lo <= t <= hi, to the box [x0, x1] x [y0, y1]
// on one axis; false when nothing is left.
inline bool clip_axis(double m, double d, double low, double high, double& lo, double& hi)
{
  if (d == 0)
    return low <= m && m <= high;
  double enter = (low - m) / d, leave = (high - m) / d;
  if (d < 0)
    std::swap(enter, leave);
  lo = std::max(lo, enter);
  hi = std::min(hi, leave);
  return lo <= hi;
}

}  // namespace voronoi_edge_detail

#endif
