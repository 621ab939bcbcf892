/*
 * Turns a Python object into a contiguous array of doubles in two steps, so that the element type
 * numpy finds is judged before the forced cast to double can hide it.
 */
#include "python/real_numbers.h"

#include <string>
#include <string_view>

namespace py = pybind11;

Real_array real_array(const py::object& given, const char* what)
{
  // On failure ensure() clears Python's own error and returns an empty handle, which leaves room
  // for the TypeError below.
  const py::array array = py::array::ensure(given);
  if (!array)
    throw py::type_error(std::string(what) + " must be an array of real numbers");
  // booleans, signed and unsigned integers, floating point
  if (std::string_view("biuf").find(array.dtype().kind()) == std::string_view::npos)
    throw py::type_error(std::string(what) + " must be real numbers, not " +
                         py::str(array.dtype()).cast<std::string>());
  return Real_array::ensure(array);
}
