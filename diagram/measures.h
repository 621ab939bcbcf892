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
// square cells, 5 / (18 sqrt 3) for regular hexagons. Under a density,
// E = F weighs each cell by rho, and one factor of the area is the
// density's mass over the domain instead, so that scaling rho leaves it be.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::energy() const
{
  const double area = the_domain.area();
  const double sum = energy_sum();
  // The picture's rectangle holds more than a polygon: its mass is its cells'.
  const double mass = !placed_density ? area
                      : the_domain.kind == Domain::polygon ? cached_sums.area
                                                           : placed_density->mass();
  return double(this->number_of_vertices()) * sum / (area * mass);
}

// F itself, the sum of the cells' second moments.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::energy_sum() const
{
  cell_centroids();
  return cached_sums.second;
}

// How far the generators are from a centroidal tessellation, in mean
// spacings: g = sqrt(sum_i (n m_i / M)^2 |z_i - c_i|^2 / A), for cells of
// mass m_i out of M in a domain of area A. For cells of equal mass it is the
// root-mean-square distance from generators to their centroids, the mean
// move of the next Lloyd step; it is (n / 2) |grad F| for the unit square.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::gradient() const
{
  cell_centroids();
  if (!(cached_sums.area > 0))
    return 0;
  const double n = double(this->number_of_vertices());
  return n / cached_sums.area * std::sqrt(cached_sums.first_squared / the_domain.area());
}

// How far points move, each from *from++ to the next of `to`, in units of
// the mean spacing sqrt(A / n) so that the figures compare across sizes and
// domains. On the torus a point that crossed a side moved the short way.
template <class Gt, class Tds>
template <class PointIterator>
typename Plenko<Gt, Tds>::Displacement
Plenko<Gt, Tds>::displacement(PointIterator from, const std::vector<Point>& to) const
{
  Displacement d;
  double sum = 0;
  for (const Point& p : to) {
    const Offset o = offset(the_domain, double(p.x()) - from->x(), double(p.y()) - from->y());
    const double distance = std::sqrt(o.x * o.x + o.y * o.y);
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
