#ifndef PLENKO_HALO_FENCE_H
#define PLENKO_HALO_FENCE_H

#include "diagram/run_description.h"

#include <cmath>
#include <vector>

// Points fixed in straight rows round the halo's band, a spacing beyond it
// and a spacing apart, anticlockwise from the lower left corner: the hull
// of a periodic triangulation. Without them the hull runs along the
// outermost copies, whose faces are slivers that the smallest move folds,
// so that a step puts back and inserts again some hundred copies. They lie
// beyond the band, where no cell reaches, and never move.
template <class Point>
std::vector<Point> fence_points(const Domain& domain, double band, double spacing)
{
  const double x0 = -band - spacing, x1 = 1 + band + spacing;
  const double y0 = -band - spacing, y1 = domain.height + band + spacing;
  const int across = int(std::ceil((x1 - x0) / spacing)), up = int(std::ceil((y1 - y0) / spacing));
  const auto x = [&](int i) { return static_cast<float>(x0 + (x1 - x0) * i / across); };
  const auto y = [&](int j) { return static_cast<float>(y0 + (y1 - y0) * j / up); };
  std::vector<Point> points;
  for (int i = 0; i < across; ++i)
    points.emplace_back(x(i), y(0));
  for (int j = 0; j < up; ++j)
    points.emplace_back(x(across), y(j));
  for (int i = across; i > 0; --i)
    points.emplace_back(x(i), y(up));
  for (int j = up; j > 0; --j)
    points.emplace_back(x(0), y(j));
  return points;
}

#endif
