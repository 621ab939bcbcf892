#ifndef PLENKO_PYTHON_POINT_ARRAYS_H
#define PLENKO_PYTHON_POINT_ARRAYS_H

#include "diagram/diagram.h"

#include <pybind11/numpy.h>

#include <string>
#include <vector>

// The diagram's points and cells as numpy arrays, one row per generator in
// the triangulation's vertex order, coordinates in double and in the
// domain's own: a polygon's outline's, where every float the diagram holds
// maps to the nearest double; elsewhere every float is exactly one. On the torus the rows are the generators'
// alone, never the copies of them that the triangulation holds beyond the
// period's sides.

// The rows of an (n, 2) array as generators; raises TypeError for numbers
// that are not real (see real_array) and ValueError, naming the row, for a
// wrong shape, a coordinate that is not finite, or a point outside the
// domain: the closed unit square or rectangle, or the half-open period
// rectangle, whose far sides belong to the near ones.
std::vector<Diagram::Point> points_from_array(const pybind11::object& given,
                                              const Domain& domain);

pybind11::array_t<double> generators_array(const Diagram& d);
pybind11::array_t<double> centroids_array(const Diagram& d);

// Every cell's polygon within the square, or whole on the torus (reaching
// beyond the period's sides where it crosses them), counter-clockwise:
// their corners one after another, and where each cell's corners start,
// with the end of the last as a final entry.
pybind11::tuple cells_arrays(const Diagram& d);
// Each cell as the pieces the domain cuts it into, each piece a list of
// (k, 2) arrays: its shell counter-clockwise, then its holes clockwise,
// as shapely.geometry.Polygon(shell, holes) takes them; rings unclosed.
pybind11::list cell_pieces_lists(const Diagram& d);
// The cells as a GeoJSON FeatureCollection, as the batch mode's --cells
// writes it: one Feature per generator, a Polygon or a MultiPolygon with
// the properties "area", "mass" and "sides".
pybind11::dict cells_geojson(const Diagram& d);
// The number of corners of each cell's polygon, of all its pieces' rings
// in a polygon domain.
pybind11::array_t<int> sides_array(const Diagram& d);

#endif
