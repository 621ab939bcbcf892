#ifndef PLENKO_DOT_H
#define PLENKO_DOT_H

#include <cmath>
#include <cstdint>
#include <vector>

// A point to be plotted, and a pen's way through many of them: indices into
// the dots, each once, in the order the pen visits them.
struct Dot {
  double x, y;
};

typedef std::vector<std::uint32_t> Dot_order;

// Not hypot: dots lie in a domain a few units wide, so no square can
// overflow, and the search for a path measures distances by the million.
inline double distance(const Dot& a, const Dot& b)
{
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

#endif
