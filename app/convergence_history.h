#ifndef PLENKO_CONVERGENCE_HISTORY_H
#define PLENKO_CONVERGENCE_HISTORY_H

#include "files/step_log.h"

#include <cmath>
#include <vector>

// n·E of the hexagonal arrangement, which Lloyd's iteration approaches as n grows.
inline const double hexagonal_optimum = 5 / (18 * std::sqrt(3.0));

// The measures of a relaxation, one record per Lloyd iteration since the
// last seeding, clear or load, as the batch mode logs them.
struct Convergence_history {
  std::vector<Step_record> steps;

  // An edit between steps replaces the record of its step, keeping the time
  // the step took; a step count that went back means the relaxation started
  // again.
  void record(Step_record measured)
  {
    if (!steps.empty() && measured.step < steps.back().step)
      steps.clear();
    else if (!steps.empty() && measured.step == steps.back().step) {
      measured.seconds = steps.back().seconds;
      steps.pop_back();
    }
    if (measured.step == 0)
      measured.seconds = 0;
    steps.push_back(measured);
  }
};

#endif
