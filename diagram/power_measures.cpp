/*
 * Measures each cell of a power diagram and, on request, the couplings across shared sides, then
 * reduces the measures to a mass error, centroids, a gradient and an energy. Measures are a
 * snapshot: after positions or weights change they must be taken again.
 */
#include "diagram/power_measures.h"

#include "diagram/work_shares.h"

#include <boost/iterator/counting_iterator.hpp>

#include <algorithm>
#include <cmath>

Power_measures measure_power_cells(const Power_diagram& d, bool with_couplings)
{
  const std::size_t n = d.size();
  Power_measures m;
  m.cells.resize(n);
  // One list per piece, so that pieces share no container that grows; joined by piece number,
  // their order does not depend on which finishes first. The 2000 here must match the one given to
  // share_out.
  std::vector<std::vector<Power_measures::Coupling>> found(number_of_pieces(n, 2000));
  share_out(boost::counting_iterator<std::size_t>(0), boost::counting_iterator<std::size_t>(n), n,
            2000, [&](auto begin, auto end, std::size_t, std::size_t piece) {
              for (auto it = begin; it != end; ++it) {
                const std::size_t i = *it;
                const Power_cell cell = d.cell(i);
                m.cells[i] = d.moments(i, cell);
                if (!with_couplings)
                  continue;
                for (std::size_t k = 0; k < cell.corners.size(); ++k) {
                  const std::size_t j = cell.across[k].neighbour;
                  // Each shared side once, from its lower generator; on
                  // the torus a small diagram's cell may touch its own
                  // copy, which moves with it.
                  if (j == Power_cell::no_neighbour.neighbour || j <= i)
                    continue;
                  // Raising i's weight by dw moves the side by dw / (2 distance), so mass passes
                  // at the rate side / (2 distance): 0.3 at distance 0.1 gives 1.5. On the torus a
                  // pair may have several entries, one per shared side.
                  const double side = d.side_mass(cell, k);
                  if (side > 0)
                    found[piece].push_back({i, j, side / (2 * cell.across[k].distance)});
                }
              }
            });
  for (const auto& piece : found)
    m.couplings.insert(m.couplings.end(), piece.begin(), piece.end());
  return m;
}

double largest_mass_error(const Power_measures& m, const std::vector<double>& targets)
{
  // Relative to each target, which must be positive: a mass of 0.9 for a target of 1.2 counts
  // 0.25.
  double largest = 0;
  for (std::size_t i = 0; i < targets.size(); ++i)
    largest = std::max(largest, std::abs(m.mass(i) - targets[i]) / targets[i]);
  return largest;
}

std::vector<Power_cell::Corner> power_centroids(const Power_diagram& d, const Power_measures& m)
{
  std::vector<Power_cell::Corner> c;
  c.reserve(d.size());
  for (std::size_t i = 0; i < d.size(); ++i) {
    const Moments_about& a = m.cells[i];
    const Weighted_generator& g = d.generators()[i];
    // A hidden or massless cell has no centroid, so its generator stays put. On the torus the
    // centroid may lie beyond the period.
    if (a.area > 0)
      c.push_back({g.x + a.first_x / a.area, g.y + a.first_y / a.area});
    else
      c.push_back({double(g.x), double(g.y)});
  }
  return c;
}

double power_gradient(const Power_diagram& d, const Power_measures& m)
{
  double first_squared = 0, mass = 0;
  for (const Moments_about& a : m.cells) {
    first_squared += a.first_x * a.first_x + a.first_y * a.first_y;
    mass += a.area;
  }
  if (!(mass > 0))
    return 0;
  // For cells of equal mass, the root mean square offset from generator to centroid in units of
  // the mean spacing: 100 cells on area 1, each off by 0.01, give 0.1.
  return double(d.size()) / mass * std::sqrt(first_squared / d.domain().area());
}

double power_energy(const Power_measures& m)
{
  double sum = 0;
  for (const Moments_about& a : m.cells)
    sum += a.second;
  return sum;
}
