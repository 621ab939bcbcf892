#include "diagram/equal_masses.h"

#include "diagram/laplacian_solver.h"

#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Masses add up to the domain's within this, relative to it.
constexpr double mass_sum_tolerance = 1e-9;

double distance_to(const Power_measures& m, const std::vector<double>& targets)
{
  double sum = 0;
  for (std::size_t i = 0; i < targets.size(); ++i)
    sum += (m.mass(i) - targets[i]) * (m.mass(i) - targets[i]);
  return std::sqrt(sum);
}

double least_mass(const Power_measures& m)
{
  double least = HUGE_VAL;
  for (const Moments_about& c : m.cells)
    least = std::min(least, c.area);
  return least;
}

// The Newton direction: the change of the weights that would bring every
// mass to its target if the masses followed the weights linearly,
//   sum_j H_ij dw_j = target_i - m_i,
// with H the Laplacian of the couplings: H_ij = -rate_ij, H_ii = sum_j rate_ij.
// Adding the same to every weight changes no cell, so generator 0 keeps its
// weight and the rest of the system is positive definite. Only its lower
// triangle is written, as the solver reads no more.
bool newton_direction(const Power_measures& m, const std::vector<double>& targets,
                      Laplacian_solver& solver, std::vector<double>& direction)
{
  const std::size_t n = targets.size();
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(m.couplings.size() + n);
  std::vector<double> diagonal(n, 0);
  for (const Power_measures::Coupling& c : m.couplings) {
    diagonal[c.i] += c.rate;
    diagonal[c.j] += c.rate;
    if (c.i > 0)
      entries.emplace_back(int(c.j - 1), int(c.i - 1), -c.rate);
  }
  for (std::size_t i = 1; i < n; ++i)
    entries.emplace_back(int(i - 1), int(i - 1), diagonal[i]);
  Eigen::SparseMatrix<double> h(int(n - 1), int(n - 1));
  h.setFromTriplets(entries.begin(), entries.end());
  Eigen::VectorXd rhs(int(n - 1));
  for (std::size_t i = 1; i < n; ++i)
    rhs[int(i - 1)] = targets[i] - m.mass(i);

  Eigen::VectorXd dw;
  if (!solver.solve(h, rhs, dw))
    return false;
  direction.assign(n, 0);
  for (std::size_t i = 1; i < n; ++i)
    direction[i] = dw[int(i - 1)];
  return true;
}

}  // namespace

std::vector<double> equal_targets(const Power_diagram& d)
{
  return std::vector<double>(d.size(), d.mass() / double(d.size()));
}

void check_targets(const Power_diagram& d, const std::vector<double>& targets)
{
  if (targets.size() != d.size())
    throw std::invalid_argument("There must be one target mass for each generator");
  double sum = 0;
  for (double t : targets) {
    if (!(t > 0) || !std::isfinite(t))
      throw std::invalid_argument("Every target mass must be positive and finite");
    sum += t;
  }
  if (!(std::abs(sum - d.mass()) <= mass_sum_tolerance * d.mass()))
    throw std::invalid_argument("The target masses must add up to the domain's mass, " +
                                std::to_string(d.mass()));
}

Equal_mass_report solve_equal_masses(Power_diagram& d, const std::vector<double>& targets,
                                     double tolerance, std::size_t most_steps,
                                     Power_measures& measures, const Work_progress* progress)
{
  check_targets(d, targets);
  measures = measure_power_cells(d, true);
  if (!(least_mass(measures) > 0)) {
    d.set_weights(std::vector<double>(d.size(), 0));
    measures = measure_power_cells(d, true);
    if (!(least_mass(measures) > 0))
      throw std::invalid_argument("Every generator's cell must hold some mass to start from");
  }
  const double least_kept =
      std::min(least_mass(measures), *std::min_element(targets.begin(), targets.end())) / 2;

  Equal_mass_report report;
  report.error = largest_mass_error(measures, targets);
  std::vector<double> direction;
  Laplacian_solver solver;
  // Each step first tries twice the length the last one took, up to the
  // whole step: far from the solution a step is cut to a few percent time
  // after time, and every length tried costs a triangulation. Some length
  // down from any start is accepted, as from a start of 1, so the method
  // still converges, and near the solution it is back to whole steps, and
  // to Newton's quadratic convergence, after a few.
  double first_tau = 1;
  while (report.error >= tolerance && report.steps < most_steps && d.size() > 1) {
    if ((report.stopped = stop_requested(progress)))
      break;
    if (!newton_direction(measures, targets, solver, direction))
      break;
    const std::vector<double> from = d.weights();
    const double distance = distance_to(measures, targets);
    double tau = first_tau;
    bool accepted = false;
    for (; tau > 1e-12 && !(report.stopped = stop_requested(progress)); tau /= 2) {
      std::vector<double> w = from;
      for (std::size_t i = 0; i < w.size(); ++i)
        w[i] += tau * direction[i];
      d.set_weights(w);
      Power_measures tried = measure_power_cells(d, true);
      if (least_mass(tried) >= least_kept &&
          distance_to(tried, targets) <= (1 - tau / 2) * distance) {
        measures = std::move(tried);
        accepted = true;
        break;
      }
      ++report.halvings;
    }
    if (!accepted) {
      d.set_weights(from);
      break;
    }
    first_tau = std::min(1.0, 2 * tau);
    ++report.steps;
    report.error = largest_mass_error(measures, targets);
  }
  report.converged = report.error < tolerance;
  return report;
}
