#ifndef PLENKO_PYTHON_SPECTRUM_CALLS_H
#define PLENKO_PYTHON_SPECTRUM_CALLS_H

#include "diagram/diagram.h"

#include <pybind11/pybind11.h>

#include <cstddef>

// The generators' blue-noise measures for Python, as numpy arrays in a
// dict; each is computed with the interpreter let go, from a copy of the
// points. ValueError for settings that are not positive.

// The radial spectrum (frequency, power, anisotropy in dB, vectors per
// ring), the periodogram as a 2-D array whose rows run over ky and whose
// columns over kx, the origin in the middle (NaN there), with the
// frequencies "kx" and "ky" of its columns and rows, and the figures
// principal_frequency, reach, ring_width, peak, peak_frequency and
// low_frequency_power.
pybind11::dict spectrum_of(const Diagram& d, double reach, double ring_width);

// The radial distribution function: radius, g, and the hexagonal spacing.
pybind11::dict rdf_of(const Diagram& d, double reach, std::size_t bins);

// The least distance between two generators over the hexagonal spacing.
double min_distance_of(const Diagram& d);

#endif
