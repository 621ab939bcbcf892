#ifndef PLENKO_CELL_RINGS_H
#define PLENKO_CELL_RINGS_H

#include "diagram/outline.h"
#include "diagram/region_cut.h"

#include <cmath>
#include <cstddef>
#include <vector>

// Oriented stretches that meet end to end, within `gap`, joined into closed
// rings; a corner where a ring goes straight on is left out.
inline std::vector<Outline_ring> joined_rings(std::vector<Cut_piece> pieces, double gap)
{
  std::vector<Outline_ring> rings;
  const auto apart = [](const Outline_point& p, const Outline_point& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
  };
  while (!pieces.empty()) {
    Outline_ring ring{pieces.back().a};
    Outline_point end = pieces.back().b;
    pieces.pop_back();
    for (;;) {
      std::size_t next = pieces.size();
      double nearest = gap;
      for (std::size_t i = 0; i < pieces.size(); ++i)
        if (apart(pieces[i].a, end) <= nearest) {
          nearest = apart(pieces[i].a, end);
          next = i;
        }
      if (next == pieces.size())
        break;
      ring.push_back(pieces[next].a);
      end = pieces[next].b;
      pieces[next] = pieces.back();
      pieces.pop_back();
    }
    Outline_ring corners;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      const Outline_point& p = corners.empty() ? ring[(i + n - 1) % n] : corners.back();
      const Outline_point &q = ring[i], &r = ring[(i + 1) % n];
      const double turn = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
      if (std::abs(turn) > gap * (apart(p, q) + apart(q, r)))
        corners.push_back(q);
    }
    if (corners.size() >= 3)
      rings.push_back(corners);
  }
  return rings;
}

// Whether p lies inside the ring, by the crossings of a ray to its right.
inline bool ring_holds(const Outline_ring& ring, const Outline_point& p)
{
  bool odd = false;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
    const Outline_point &a = ring[i], &b = ring[(i + 1) % n];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      odd = !odd;
  }
  return odd;
}

// Counter-clockwise rings are the shells, clockwise ones the holes of the
// shell around them.
inline std::vector<Outline_polygon> polygons_of(const std::vector<Outline_ring>& rings)
{
  std::vector<Outline_polygon> polygons;
  for (const Outline_ring& r : rings)
    if (twice_signed_area(r) > 0)
      polygons.push_back({r, {}});
  for (const Outline_ring& r : rings)
    if (twice_signed_area(r) < 0)
      for (Outline_polygon& p : polygons)
        if (ring_holds(p.shell, r.front())) {
          p.holes.push_back(r);
          break;
        }
  return polygons;
}

#endif
