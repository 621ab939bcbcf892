/*
 * Turns a diagram's finite vertices into dots with radii, listed in plotting order. Positions,
 * masses and radii are first gathered in finite-vertex order, so index k means the same generator
 * in each until stipple_dots permutes them.
 */
#include "diagram/stipple_dots.h"

#include "diagram/hilbert_order.h"
#include "diagram/plotting_order.h"

#include <cmath>

namespace {

constexpr double spacings_per_radius = 0.3;

// Each generator's cell mass, in finite-vertex order: what the cells'
// measures weigh them by.
std::vector<double> cell_masses(const Diagram& d)
{
  std::vector<double> masses;
  masses.reserve(d.number_of_vertices());
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    masses.push_back(double(d.cell_moments(v).area));
  return masses;
}

}  // namespace

double fixed_dot_radius(const Diagram& d)
{
  const std::size_t n = d.number_of_vertices();
  // With area 100 and 4 generators the spacing is 5 and the radius 1.5.
  return n == 0 ? 0 : spacings_per_radius * std::sqrt(d.domain().area() / double(n));
}

std::vector<double> dot_radii(const Diagram& d, Dot_radius radius)
{
  const double fixed = fixed_dot_radius(d);
  std::vector<double> radii(d.number_of_vertices(), fixed);
  // Leaving on empty here keeps the mean below from dividing by zero.
  if (radius == Dot_radius::fixed || radii.empty())
    return radii;
  const std::vector<double> masses = cell_masses(d);
  double total = 0;
  for (const double m : masses)
    total += m;
  const double mean = total / double(masses.size());
  // Written negated so that a NaN mean also falls back to the fixed radii.
  if (!(mean > 0))
    return radii;
  // Dot area grows with mass: four times the mean mass doubles the radius.
  for (std::size_t k = 0; k < radii.size(); ++k)
    radii[k] = fixed * std::sqrt(masses[k] / mean);
  return radii;
}

Stipple_dots stipple_dots(const Diagram& d, Dot_radius radius)
{
  std::vector<Dot> generators;
  generators.reserve(d.number_of_vertices());
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    generators.push_back({double(v->point().x()), double(v->point().y())});
  const Dot_order order = plotting_order(generators);
  Stipple_dots result;
  result.dots.reserve(order.size());
  for (const std::uint32_t k : order)
    result.dots.push_back(generators[k]);
  const std::vector<double> radii = dot_radii(d, radius);
  result.radii.reserve(order.size());
  // Must follow the same order as the dots, so that radii[i] belongs to dots[i].
  for (const std::uint32_t k : order)
    result.radii.push_back(radii[k]);
  result.travel = pen_travel(generators, order);
  result.curve_travel = pen_travel(generators, hilbert_order(generators));
  return result;
}
