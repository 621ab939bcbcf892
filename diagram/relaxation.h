#ifndef PLENKO_RELAXATION_H
#define PLENKO_RELAXATION_H

#include "diagram/energy_minimisation.h"
#include "diagram/run_description.h"
#include "diagram/work_progress.h"

#include <cstddef>

// How a relaxation to a tolerance ended: the iterates it accepted, the
// evaluations of the cells they took, and whether it converged or was
// stopped (by a request or by after_step). Neither means it ran out of
// steps, or that no step could lower the energy any further.
struct Relaxation_report {
  std::size_t steps = 0, evaluations = 0;
  bool converged = false, stopped = false;
};

template <class Diagram>
bool has_converged(const Diagram& d, const Run_description& run)
{
  const double measure =
      run.stop_rule == Stop_rule::gradient ? d.gradient() : d.largest_displacement();
  return measure < run.tolerance;
}

template <class Diagram, class Accepted>
Relaxation_report& minimise_energy(Diagram& d, const Run_description& run, Accepted accepted,
                                   Relaxation_report& report, Work_progress* progress)
{
  Energy_minimisation<Diagram> minimisation(d, run.memory);
  for (;;) {
    const Lbfgs_step step = minimisation.step(progress);
    report.evaluations = minimisation.evaluations();
    report.stopped = step == Lbfgs_step::stopped;
    if (step != Lbfgs_step::accepted || !accepted())
      return report;
  }
}

// Relaxes by the run's method until its stop rule falls below the
// tolerance, run.most_steps iterates are accepted, or `after_step`, called
// after each accepted iterate, returns false. Too few generators to move end
// it at once. A request to stop through `progress` keeps the best point
// reached: the last accepted iterate.
template <class Diagram, class After_step>
Relaxation_report relax_until(Diagram& d, const Run_description& run, After_step after_step,
                              Work_progress* progress = nullptr)
{
  Relaxation_report report;
  const auto accepted = [&] {
    ++report.steps;
    if (!after_step() || stop_requested(progress))
      report.stopped = true;
    else
      report.converged = has_converged(d, run);
    return !report.stopped && !report.converged && report.steps < run.most_steps;
  };
  if (d.number_of_vertices() < 3)
    return report;
  if (run.method == Relaxation_method::quasi_newton)
    return minimise_energy(d, run, accepted, report, progress);
  const double omega = run.method == Relaxation_method::overrelaxed ? run.omega : 1;
  do {
    if (!d.lloyd(progress, omega)) {
      report.stopped = true;
      break;
    }
    ++report.evaluations;
  } while (accepted());
  return report;
}

#endif
