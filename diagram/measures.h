#ifndef PLENKO_MEASURES_H
#define PLENKO_MEASURES_H

#include <algorithm>
#include <cmath>

// How far the relaxation has come. The energy of generators z_i in the unit
// square is E = sum_i of the integral over (V_i within the square) of
// |x - z_i|^2; n E does not depend on the number of generators n for a
// regular grid (1/6), and decreases towards 5 / (18 sqrt 3) for the
// hexagonal arrangement as Lloyd's iteration proceeds.

// n E of the current generators, exact on every clipped cell; computed with
// the cells' centroids, in the pass that a frame's centroid rings or the
// next Lloyd step would make anyway. Divided by the domain's area squared,
// it is the same for the same arrangement of cells in any domain: 1/6 for
// square cells, 5 / (18 sqrt 3) for regular hexagons.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::energy() const
{
  cell_centroids();
  const double area = the_domain.area();
  return double(this->number_of_vertices()) * cached_second_moment / (area * area);
}

// How far points move, each from *from++ to the next of `to`, in units of
// the mean spacing sqrt(A / n) so that the figures compare across sizes and
// domains.
template <class Gt, class Tds>
template <class PointIterator>
typename Plenko<Gt, Tds>::Displacement
Plenko<Gt, Tds>::displacement(PointIterator from, const std::vector<Point>& to) const
{
  Displacement d;
  double sum = 0;
  for (const Point& p : to) {
    const double dx = double(p.x()) - from->x(), dy = double(p.y()) - from->y();
    const double distance = std::sqrt(dx * dx + dy * dy);
    d.largest = std::max(d.largest, distance);
    sum += distance;
    ++from;
  }
  const double spacing = std::sqrt(the_domain.area() / double(to.size()));
  d.largest /= spacing;
  d.mean = sum / double(to.size()) / spacing;
  return d;
}

// A seeding, a clear or a load starts a new relaxation.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::restart_measures()
{
  iterations = 0;
  last_step = Displacement();
}

#endif
