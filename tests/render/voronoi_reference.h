#ifndef PLENKO_TESTS_RENDER_VORONOI_REFERENCE_H
#define PLENKO_TESTS_RENDER_VORONOI_REFERENCE_H

#include "tests/render/shape_checks.h"

#include <algorithm>
#include <limits>
#include <vector>

// The Voronoi edges of a few generators cut to the unit square, found
// without a triangulation, in double precision: the edge of generators i
// and j is their bisector, kept where i is at least as close as every other
// generator k. Quadratic per edge, and so for small sets only.
template <class Point>
std::vector<Stretch> voronoi_reference(const std::vector<Point>& g)
{
  std::vector<Stretch> edges;
  for (std::size_t i = 0; i < g.size(); ++i)
    for (std::size_t j = i + 1; j < g.size(); ++j) {
      const double px = g[i].x(), py = g[i].y(), qx = g[j].x(), qy = g[j].y();
      const double mx = (px + qx) / 2, my = (py + qy) / 2, dx = py - qy, dy = qx - px;
      double lo = -std::numeric_limits<double>::infinity(), hi = -lo;
      // |x - p|^2 <= |x - r|^2 is linear in t along x = m + t d: a t <= b.
      const auto keep = [&](double a, double b) {
        if (a > 0)
          hi = std::min(hi, b / a);
        else if (a < 0)
          lo = std::max(lo, b / a);
        else if (b < 0)
          hi = lo - 1;
      };
      for (std::size_t k = 0; k < g.size(); ++k) {
        if (k == i || k == j)
          continue;
        const double rx = g[k].x(), ry = g[k].y();
        keep(2 * ((rx - px) * dx + (ry - py) * dy),
             (rx * rx + ry * ry - px * px - py * py) - 2 * ((rx - px) * mx + (ry - py) * my));
      }
      keep(dx, 1 - mx), keep(-dx, mx), keep(dy, 1 - my), keep(-dy, my);  // the square
      if (lo <= hi)
        edges.push_back({mx + lo * dx, my + lo * dy, mx + hi * dx, my + hi * dy});
    }
  return edges;
}

#endif
