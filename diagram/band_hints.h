#ifndef PLENKO_BAND_HINTS_H
#define PLENKO_BAND_HINTS_H

#include "diagram/run_description.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Vertices in the band around a period, one kept for each stretch of the
// band as long as it is wide, where a walk that locates a new point in the
// band can start close by: from wherever the triangulation starts it would
// cross the diagram. Only a start: a vertex kept here may stand anywhere.
template <class DT>
class Band_hints {
  typedef typename DT::Point Point;
  typedef typename DT::Vertex_handle Vertex_handle;

public:
  Band_hints(const Domain& domain, double band)
      : height(domain.height), band(band),
        kept(std::size_t(std::ceil((2 * (1 + 2 * band) + 2 * height) / band)) + 1)
  {
  }

  void keep(Vertex_handle v) { kept[stretch(v->point())] = v; }

  // A face near p, which lies in the band, or none where no vertex was kept
  // nearby.
  typename DT::Face_handle near(const Point& p) const
  {
    const std::size_t s = stretch(p);
    for (std::size_t d = 0; d < reach; ++d) {
      if (s + d < kept.size() && kept[s + d] != Vertex_handle())
        return kept[s + d]->face();
      if (d <= s && kept[s - d] != Vertex_handle())
        return kept[s - d]->face();
    }
    return {};
  }

private:
  // How many stretches on either side are looked through.
  static constexpr std::size_t reach = 4;

  // Which stretch p, outside the period, lies in: walked round the band
  // anticlockwise from its lower left corner, the bottom strip taking in
  // both lower corners and the top strip both upper ones.
  std::size_t stretch(const Point& p) const
  {
    const double x = p.x(), y = p.y(), across = 1 + 2 * band;
    double along;
    if (y < 0)
      along = x + band;
    else if (y >= height)
      along = across + height + (1 + band - x);
    else if (x >= 1)
      along = across + y;
    else
      along = 2 * across + height + (height - y);
    return std::min(kept.size() - 1, std::size_t(std::max(0.0, along / band)));
  }

  double height, band;
  std::vector<Vertex_handle> kept;
};

#endif
