#ifndef PLENKO_STIPPLE_DOTS_H
#define PLENKO_STIPPLE_DOTS_H

#include "diagram/diagram.h"
#include "diagram/dot.h"
#include "diagram/dot_radius.h"

// A stipple picture: a black dot on each generator, drawn on white.

struct Stipple_dots {
  std::vector<Dot> dots;      // in plotting order
  std::vector<double> radii;  // of each dot, in domain units
  double travel = 0;          // the pen's, from the first dot to the last
  double curve_travel = 0;    // the same dots' in Hilbert order
};

// 0.3 mean spacings sqrt(A / n): dots cover 28% of an even tessellation,
// and still stand apart where a density packs the cells three times as
// densely.
double fixed_dot_radius(const Diagram& d);

// Each generator's radius, in finite-vertex order. A tone radius is the
// fixed one for a cell of the mean mass.
std::vector<double> dot_radii(const Diagram& d, Dot_radius radius);

// The dots in the order a pen plotter had best draw them.
Stipple_dots stipple_dots(const Diagram& d, Dot_radius radius);

#endif
