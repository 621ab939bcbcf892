#ifndef PLENKO_SAMPLE_POINTS_H
#define PLENKO_SAMPLE_POINTS_H

#include "diagram/periodogram.h"

#include <vector>

// The generators of a diagram, in double, as the blue-noise measures take
// them.
template <class Diagram>
std::vector<Sample_point> sample_points(const Diagram& d)
{
  std::vector<Sample_point> points;
  points.reserve(d.number_of_vertices());
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    points.push_back({double(p->x()), double(p->y())});
  return points;
}

#endif
