#ifndef PLENKO_DENSITY_MOMENTS_H
#define PLENKO_DENSITY_MOMENTS_H

#include "diagram/density.h"
#include "diagram/second_moment.h"

#include <cstddef>

struct Pixel_point {
  double x, y;
};

// The integrals of a density over a convex polygon, in the density's pixel
// coordinates: its mass, and its first and second moments about g, exact
// but for rounding, for either orientation of the corners. The polygon may
// reach beyond the picture: rho is the floor there. The pixels around
// `ahead`, as far from it as the polygon reaches from g, are asked into the
// cache: a caller that reads cells one after another passes the generator
// of one a few cells on, which lies where pixels of about the same size
// are, and finds its pixels waiting when it comes to it.
Moments_about density_moments(const Density& density, const Pixel_point* corners, std::size_t n,
                              const Pixel_point& g, const Pixel_point& ahead);

#endif
