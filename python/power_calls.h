#ifndef PLENKO_PYTHON_POWER_CALLS_H
#define PLENKO_PYTHON_POWER_CALLS_H

#include "diagram/diagram.h"

#include <pybind11/pybind11.h>

#include <cstddef>

// The weights that give the generators' power cells the target masses
// (`masses`, one per generator in vertex order, positive and adding up to
// the domain's mass; None shares it equally), solved to a largest relative
// error below tol: a dict of the weights, the cells' masses and centroids
// as numpy arrays, the Newton steps, the error reached, whether it is
// below tol, and how many generators are hidden. ValueError for targets
// that cannot be met.
// The power cells of the generators under the weights given, one per
// generator in vertex order, finite and in units of squared distance: a dict
// of their corners and starts as cells() gives them (a torus's cells whole,
// reaching past the period where they cross it), their masses and
// centroids, which are hidden (their cells empty) and the energy.
// ValueError for weights that are not one finite number per generator.
pybind11::dict power_cells_of(const Diagram& d, const pybind11::object& weights);

pybind11::dict equal_masses_of(const Diagram& d, const pybind11::object& masses, double tol,
                               std::size_t max_steps);

#endif
