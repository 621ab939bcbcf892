#ifndef PLENKO_RELAXATION_RUN_H
#define PLENKO_RELAXATION_RUN_H

#include "diagram/diagram.h"
#include "diagram/energy_minimisation.h"
#include "diagram/relaxation.h"

#include <cstddef>
#include <memory>

// A run of steps in the window: Lloyd steps (one, a hundred, repeated or
// until converged) over-relaxed by the run description's omega, or the
// minimisation of the energy, whose memory of the curvature lasts from one
// stretch of steps on the worker to the next. How far it is, and its next
// step.
struct Relaxation_run {
  std::size_t done = 0, most = 0;
  bool until_converged = false;
  std::shared_ptr<Energy_minimisation<Diagram>> minimisation;  // none: Lloyd steps

  bool goes_on(const Diagram& d, const Run_description& run) const
  {
    if (done >= most || d.number_of_vertices() < 3)
      return done == 0 && most > 0;  // too few generators still count a step
    return !(until_converged && done > 0 && has_converged(d, run));
  }

  enum Outcome { stepped, stopped, finished };
  // One step; `finished` when no step lowers the energy any further.
  Outcome step(Diagram& d, const Run_description& run, Work_progress* progress) const
  {
    if (!minimisation)
      return d.lloyd(progress, run.omega) ? stepped : stopped;
    switch (minimisation->step(progress)) {
    case Lbfgs_step::accepted: return stepped;
    case Lbfgs_step::stopped: return stopped;
    default: return finished;
    }
  }
};

#endif
