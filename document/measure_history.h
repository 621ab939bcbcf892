#ifndef PLENKO_DOCUMENT_MEASURE_HISTORY_H
#define PLENKO_DOCUMENT_MEASURE_HISTORY_H

#include "diagram/diagram.h"
#include "files/step_log.h"

#include <vector>

// The measures of the generators as they stand, after a step that took
// `seconds`: one row of the batch mode's log.
inline Step_record measures_of(const Diagram& d, double seconds)
{
  return {d.lloyd_iterations(), d.number_of_vertices(), d.energy(),   d.largest_displacement(),
          d.mean_displacement(), seconds,                d.gradient()};
}

// The measures of a relaxation, one record for its start and one per step
// since the last seeding, clear or load, as the batch mode logs them.
struct Measure_history {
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
