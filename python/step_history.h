#ifndef PLENKO_PYTHON_STEP_HISTORY_H
#define PLENKO_PYTHON_STEP_HISTORY_H

#include "diagram/diagram.h"

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The batch mode's log kept as columns: one row for the start and one after
// every step, each step timed with the measures of the pass after it.
class Step_history {
public:
  void record(const Diagram& d, double seconds);
  std::size_t last_step() const { return std::size_t(step.back()); }

  // Column name to numpy array, in the log's column order.
  pybind11::dict columns() const;
  // The last row, as the progress callable receives it.
  pybind11::dict last_row() const;

private:
  std::vector<std::int64_t> step, n;
  std::vector<double> energy, largest_displacement, mean_displacement, seconds, gradient;
};

#endif
