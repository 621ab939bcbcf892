#ifndef PLENKO_HEXAGONAL_LATTICE_H
#define PLENKO_HEXAGONAL_LATTICE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// k points to a row, every other row shifted by half a spacing, and as many
// rows as bring the row distance nearest to sqrt(3)/2 of the spacing: the
// centres of nearly regular hexagons, the arrangement a centroidal
// tessellation tends to. The rows are spread evenly over the square.
template <class Point>
std::vector<Point> hexagonal_lattice(unsigned int k)
{
  std::vector<Point> points;
  if (k == 0)
    return points;
  const unsigned int rows = std::max(1u, unsigned(std::lround(2 * k / std::sqrt(3.0))));
  points.reserve(std::size_t(k) * rows);
  for (unsigned int j = 0; j < rows; ++j) {
    const double shift = j % 2 == 0 ? 0.25 : 0.75;
    const double y = (j + 0.5) / rows;
    for (unsigned int i = 0; i < k; ++i)
      points.emplace_back(float((i + shift) / k), float(y));
  }
  return points;
}

#endif
