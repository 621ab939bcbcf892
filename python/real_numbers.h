#ifndef PLENKO_PYTHON_REAL_NUMBERS_H
#define PLENKO_PYTHON_REAL_NUMBERS_H

#include <pybind11/numpy.h>

// An array of real numbers, in double, from a numpy array or anything
// numpy makes one of (nested lists among them). Complex numbers, strings
// and other objects raise TypeError naming `what`: converted, they would
// lose their imaginary parts with no more than numpy's warning, or fail
// far from the argument.
typedef pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>
    Real_array;
Real_array real_array(const pybind11::object& given, const char* what);

#endif
