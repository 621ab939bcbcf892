#ifndef PLENKO_EQUAL_MASSES_H
#define PLENKO_EQUAL_MASSES_H

#include "diagram/convergence.h"
#include "diagram/power_diagram.h"
#include "diagram/power_measures.h"
#include "diagram/work_progress.h"

#include <cstddef>
#include <vector>

// How a solve of the weights ended: its Newton steps, the times a step was
// halved, the largest relative mass error reached, whether that is below
// the tolerance, and whether it stopped on request before that.
struct Equal_mass_report {
  std::size_t steps = 0, halvings = 0;
  double error = 0;
  bool converged = false;
  bool stopped = false;
};

// The domain's mass shared equally among the generators.
std::vector<double> equal_targets(const Power_diagram& d);

// Throws std::invalid_argument unless there is one target per generator,
// each positive and finite, adding up to the domain's mass.
void check_targets(const Power_diagram& d, const std::vector<double>& targets);

// Solves the weights of d so that cell i holds targets[i], to a largest
// relative error below `tolerance`: the damped Newton method on the concave
// dual of semi-discrete optimal transport, whose Hessian is the Laplacian of
// the cells' couplings. A step, tried first at twice the length of the
// last one and at most whole, is halved until every cell keeps at least
// half of the least of the targets and the first masses, and the error
// falls by (1 - tau / 2) for a step of tau (Kitagawa, Merigot and Thibert
// 2019), which keeps every cell from emptying and makes it converge. A
// start where a cell is empty begins from no weights instead; throws
// std::invalid_argument if a cell is empty even then, as for a generator
// outside the domain. `measures` gets those of the weights reached. Asked
// to stop, it does so before its next try, keeping the weights of the last
// step it took.
Equal_mass_report solve_equal_masses(Power_diagram& d, const std::vector<double>& targets,
                                     double tolerance, std::size_t most_steps,
                                     Power_measures& measures,
                                     const Work_progress* progress = nullptr);

#endif
