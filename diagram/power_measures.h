#ifndef PLENKO_POWER_MEASURES_H
#define PLENKO_POWER_MEASURES_H

#include "diagram/power_diagram.h"
#include "diagram/second_moment.h"

#include <cstddef>
#include <vector>

// What one pass over the power cells measures: each cell's moments about
// its generator (its mass among them) and, for each pair of neighbours i < j,
// the density along their shared side over twice the distance between
// them: how fast i's mass grows, and j's shrinks, with i's weight.
struct Power_measures {
  struct Coupling {
    std::size_t i, j;
    double rate;
  };
  std::vector<Moments_about> cells;
  std::vector<Coupling> couplings;

  double mass(std::size_t i) const { return cells[i].area; }
};

Power_measures measure_power_cells(const Power_diagram& d, bool with_couplings);

// The largest relative difference between the cells' masses and their targets.
double largest_mass_error(const Power_measures& m, const std::vector<double>& targets);

// Where each cell's centroid lies: its generator where the cell is empty.
std::vector<Power_cell::Corner> power_centroids(const Power_diagram& d, const Power_measures& m);

// How far the generators are from the centroids of their power cells, in
// mean spacings, as for Voronoi cells: sqrt(sum_i (n m_i / M)^2 |z_i - c_i|^2 / A).
double power_gradient(const Power_diagram& d, const Power_measures& m);

// The energy, the sum over the cells of the integral of rho |x - z_i|^2.
double power_energy(const Power_measures& m);

#endif
