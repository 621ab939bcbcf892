#ifndef PLENKO_DENSITY_ALONG_H
#define PLENKO_DENSITY_ALONG_H

#include "diagram/placed_density.h"

// The integral of rho along the segment from a to b, in the domain's units:
// exact, since rho is constant on each pixel, as the sum over the pieces
// the pixels' sides cut the segment into. On the torus the segment may
// reach beyond the period, where rho repeats.
double density_along(const Placed_density& density, const Pixel_point& a, const Pixel_point& b);

#endif
