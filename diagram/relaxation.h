#ifndef PLENKO_RELAXATION_H
#define PLENKO_RELAXATION_H

#include "diagram/capacity_relaxation.h"
#include "diagram/energy_minimisation.h"
#include "diagram/fewest_generators.h"
#include "diagram/memory_budget.h"
#include "diagram/run_description.h"
#include "diagram/work_progress.h"

#include <cstddef>
#include <memory>
#include <optional>

template <class Diagram>
bool has_converged(const Diagram& d, const Run_description& run)
{
  const double measure =
      run.stop_rule == Stop_rule::gradient ? d.gradient() : d.largest_displacement();
  return measure < run.tolerance;
}

// How far a Lloyd step of a run moves a generator towards its centroid:
// omega times as far under the over-relaxed method, all the way otherwise.
inline double lloyd_omega(const Run_description& run)
{
  return run.method == Relaxation_method::overrelaxed ? run.omega : 1;
}

// One run of a relaxation, whoever runs it: the window in stretches between
// frames, the batch mode and scripts at one go. It steps by its method (a
// Lloyd step over-relaxed by lloyd_omega, or an iterate of the quasi-Newton
// minimiser, whose memory of the curvature lasts from one stretch to the
// next) until it has taken its most steps or, run to its tolerance, until
// its stop rule's measure falls below it. Too few generators to move end it
// before it starts. Copies share the minimiser: one of them steps at a time,
// on a diagram that nothing else changes meanwhile.
template <class Diagram>
class Relaxation {
public:
  enum Outcome { stepped, stopped, finished };

  // A run that takes no step.
  Relaxation() = default;
  // By the description's method, to its tolerance or its step limit.
  static Relaxation until_converged(const Run_description& run)
  {
    return Relaxation(run, run.most_steps, true);
  }
  // `steps` iterates by the description's method, whatever the measures.
  static Relaxation steps(const Run_description& run, std::size_t steps)
  {
    return Relaxation(run, steps, false);
  }
  // `steps` Lloyd steps, over-relaxed as the description's method says: a
  // quasi-Newton or capacity run's own Lloyd steps are the plain ones.
  static Relaxation lloyd_steps(Run_description run, std::size_t steps)
  {
    if (run.method == Relaxation_method::quasi_newton || run.method == Relaxation_method::capacity)
      run.method = Relaxation_method::lloyd;
    return Relaxation(run, steps, false);
  }

  bool goes_on(const Diagram& d) const
  {
    if (done >= most || too_few_to_relax(d))
      return false;
    return !(to_tolerance && done > 0 && measures_converged(d));
  }

  // One step; `finished` when no step lowers the energy any further.
  Outcome step(Diagram& d, Work_progress* progress)
  {
    if (run.method == Relaxation_method::capacity)
      return capacity_step(d, progress);
    if (run.method != Relaxation_method::quasi_newton) {
      if (!d.lloyd(progress, lloyd_omega(run)))
        return stopped;
      ++lloyd_evaluations;
      ++done;
      return stepped;
    }
    if (!minimisation) {
      require_memory_for_minimiser(d.number_of_vertices(), run.memory, true);
      minimisation = std::make_shared<Energy_minimisation<Diagram>>(d, run.memory);
    }
    switch (minimisation->step(progress)) {
    case Lbfgs_step::accepted: ++done; return stepped;
    case Lbfgs_step::stopped: return stopped;
    default: return finished;
    }
  }

  // Whether the last step brought the measure below the tolerance.
  bool converged(const Diagram& d) const
  {
    return to_tolerance && done > 0 && measures_converged(d);
  }
  // No step after those already taken.
  void end() { most = done; }

  std::size_t steps_done() const { return done; }
  std::size_t most_steps() const { return most; }
  bool runs_to_tolerance() const { return to_tolerance; }
  const Run_description& description() const { return run; }
  // Passes over the cells that measured the generators.
  std::size_t evaluations() const
  {
    if (capacity)
      return capacity->newton_steps();
    return minimisation ? minimisation->evaluations() : lloyd_evaluations;
  }
  // The equal-mass cells of a capacity run, once it has stepped.
  const Capacity_relaxation<Diagram>* capacity_cells() const { return capacity.get(); }

private:
  Relaxation(const Run_description& run, std::size_t most, bool to_tolerance)
      : run(run), most(most), to_tolerance(to_tolerance)
  {
  }

  // The capacity method's own stop rule: equal masses and a small gradient.
  bool measures_converged(const Diagram& d) const
  {
    if (capacity)
      return capacity->converged(run.tolerance);
    return has_converged(d, run);
  }

  Outcome capacity_step(Diagram& d, Work_progress* progress)
  {
    if (!capacity)
      capacity = std::make_shared<Capacity_relaxation<Diagram>>(run.mass_tolerance);
    if (!capacity->step(d, progress))
      return stopped;
    ++done;
    return stepped;
  }

  Run_description run;
  std::size_t most = 0, done = 0, lloyd_evaluations = 0;
  bool to_tolerance = false;
  std::shared_ptr<Energy_minimisation<Diagram>> minimisation;
  std::shared_ptr<Capacity_relaxation<Diagram>> capacity;
};

// How a relaxation ended: the iterates it accepted, the evaluations of the
// cells they took, and whether it converged or was stopped (by a request or
// by after_step). Neither means it ran out of steps, or that no step could
// lower the energy any further.
struct Relaxation_report {
  std::size_t steps = 0, evaluations = 0;
  bool converged = false, stopped = false;
  // Under the capacity method, what its own stop rule measured last: the
  // power cells' largest relative mass error and gradient, and the
  // generators whose cells are empty.
  struct Capacity_measures {
    double mass_error = 0, gradient = 0;
    std::size_t hidden = 0;
    // The cells those were measured on, for pictures of the run's end.
    std::shared_ptr<const Solved_power_cells> cells;
  };
  std::optional<Capacity_measures> capacity;
};

// Runs `relaxation` to its end at one go; `after_step`, called after each
// accepted iterate, ends it by returning false. A request to stop through
// `progress` keeps the best point reached: the last accepted iterate.
template <class Diagram, class After_step>
Relaxation_report relax(Diagram& d, Relaxation<Diagram> relaxation, After_step after_step,
                        Work_progress* progress = nullptr)
{
  Relaxation_report report;
  while (relaxation.goes_on(d)) {
    const auto outcome = relaxation.step(d, progress);
    report.evaluations = relaxation.evaluations();
    if (outcome == Relaxation<Diagram>::stopped)
      report.stopped = true;
    if (outcome != Relaxation<Diagram>::stepped)
      break;
    ++report.steps;
    if (!after_step() || stop_requested(progress)) {
      report.stopped = true;
      break;
    }
  }
  report.converged = !report.stopped && relaxation.converged(d);
  if (const auto* cells = relaxation.capacity_cells())
    report.capacity = {cells->mass_error(), cells->gradient(), cells->hidden(),
                       cells->solved_cells()};
  return report;
}

// Relaxes by the run's method until its stop rule falls below the
// tolerance or run.most_steps iterates are accepted.
template <class Diagram, class After_step>
Relaxation_report relax_until(Diagram& d, const Run_description& run, After_step after_step,
                              Work_progress* progress = nullptr)
{
  return relax(d, Relaxation<Diagram>::until_converged(run), after_step, progress);
}

#endif
