#ifndef PLENKO_PYTHON_STEP_HISTORY_H
#define PLENKO_PYTHON_STEP_HISTORY_H

#include "document/measure_history.h"

#include <pybind11/pybind11.h>

// The batch mode's log as a script reads it: one row for the start and one
// after every step, each step timed with the measures of the pass after it.

// Column name to numpy array, in the log's column order.
pybind11::dict columns_of(const Measure_history& history);
// One row, as the progress callable receives it.
pybind11::dict row_of(const Step_record& record);

#endif
