#ifndef PLENKO_OUTLINE_H
#define PLENKO_OUTLINE_H

#include <cstddef>
#include <vector>

// The outline of a polygon domain as its user gave it, in the user's own
// coordinates (degrees, metres, millimetres) and in double precision: one
// or more polygons, each a shell with holes, so islands and lakes alike.
// A ring lists its corners once each, without the first one repeated at
// the end, in either orientation; a well-formed outline (see its checks)
// has simple rings, holes inside their shells and polygons apart.

struct Outline_point {
  double x = 0, y = 0;
  bool operator==(const Outline_point& o) const { return x == o.x && y == o.y; }
};

typedef std::vector<Outline_point> Outline_ring;

struct Outline_polygon {
  Outline_ring shell;
  std::vector<Outline_ring> holes;
  bool operator==(const Outline_polygon& o) const { return shell == o.shell && holes == o.holes; }
};

struct Outline {
  std::vector<Outline_polygon> polygons;
  bool operator==(const Outline& o) const { return polygons == o.polygons; }
  bool empty() const { return polygons.empty(); }
};

// Twice the signed area of a ring, positive counter-clockwise.
inline double twice_signed_area(const Outline_ring& ring)
{
  double sum = 0;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
    const Outline_point& a = ring[i];
    const Outline_point& b = ring[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

#endif
