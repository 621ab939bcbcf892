/*
 * Turns step records into Python dicts: one numpy array per measure for a whole history, or plain
 * scalars for a single record. Both use the same keys in the same order, so a measure added to one
 * must be added to the other to keep them matching.
 */
#include "python/step_history.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <vector>

namespace py = pybind11;

namespace {

// The member pointer picks the measure and T fixes the array's element type, whatever the field's
// own. An empty history gives arrays of length 0.
template <class T, class Field>
py::array column(const std::vector<Step_record>& rows, Field field)
{
  py::array_t<T> values(py::ssize_t(rows.size()));
  T* out = values.mutable_data();
  for (const Step_record& row : rows)
    *out++ = T(row.*field);
  return values;
}

}  // namespace

py::dict columns_of(const Measure_history& history)
{
  const std::vector<Step_record>& rows = history.steps;
  py::dict columns;
  columns["step"] = column<std::int64_t>(rows, &Step_record::step);
  columns["n"] = column<std::int64_t>(rows, &Step_record::n);
  columns["energy"] = column<double>(rows, &Step_record::energy);
  columns["largest_displacement"] = column<double>(rows, &Step_record::largest_displacement);
  columns["mean_displacement"] = column<double>(rows, &Step_record::mean_displacement);
  columns["seconds"] = column<double>(rows, &Step_record::seconds);
  columns["gradient"] = column<double>(rows, &Step_record::gradient);
  return columns;
}

py::dict row_of(const Step_record& r)
{
  py::dict row;
  row["step"] = std::int64_t(r.step);
  row["n"] = std::int64_t(r.n);
  row["energy"] = r.energy;
  row["largest_displacement"] = r.largest_displacement;
  row["mean_displacement"] = r.mean_displacement;
  row["seconds"] = r.seconds;
  row["gradient"] = r.gradient;
  return row;
}
