/*
 * Appends a diagram's measures and a step's time to parallel columns, one push to each per call so
 * that equal indices form a row, and hands them to Python whole as numpy arrays or as the newest
 * row.
 */
#include "python/step_history.h"

#include <pybind11/numpy.h>

namespace py = pybind11;

namespace {

template <class T>
py::array column(const std::vector<T>& values)
{
  // With no base object given, array_t copies the values, so later records cannot disturb arrays
  // already handed out.
  return py::array_t<T>(py::ssize_t(values.size()), values.data());
}

}  // namespace

void Step_history::record(const Diagram& d, double took)
{
  step.push_back(std::int64_t(d.lloyd_iterations()));
  n.push_back(std::int64_t(d.number_of_vertices()));
  energy.push_back(d.energy());
  largest_displacement.push_back(d.largest_displacement());
  mean_displacement.push_back(d.mean_displacement());
  seconds.push_back(took);
  gradient.push_back(d.gradient());
}

py::dict Step_history::columns() const
{
  py::dict columns;
  columns["step"] = column(step);
  columns["n"] = column(n);
  columns["energy"] = column(energy);
  columns["largest_displacement"] = column(largest_displacement);
  columns["mean_displacement"] = column(mean_displacement);
  columns["seconds"] = column(seconds);
  columns["gradient"] = column(gradient);
  return columns;
}

py::dict Step_history::last_row() const
{
  // back() needs a non-empty vector, so record must have run first.
  py::dict row;
  row["step"] = step.back();
  row["n"] = n.back();
  row["energy"] = energy.back();
  row["largest_displacement"] = largest_displacement.back();
  row["mean_displacement"] = mean_displacement.back();
  row["seconds"] = seconds.back();
  row["gradient"] = gradient.back();
  return row;
}
