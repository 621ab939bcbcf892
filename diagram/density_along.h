#ifndef PLENKO_DENSITY_ALONG_H
#define PLENKO_DENSITY_ALONG_H

#include "diagram/placed_density.h"

// The integrals of rho, t rho and t^2 rho along the segment a + t (b - a),
// 0 <= t <= 1, by arc length in the domain's units: what a quadratic in t
// weighed by rho along the segment needs.
struct Line_moments {
  double zeroth = 0, first = 0, second = 0;
};

// Exact, since rho is constant on each pixel, as sums over the pieces the
// pixels' sides cut the segment into. On the torus the segment may reach
// beyond the period, where rho repeats.
Line_moments density_moments_along(const Placed_density& density, const Pixel_point& a,
                                   const Pixel_point& b);

// The integral of rho along the segment from a to b.
inline double density_along(const Placed_density& density, const Pixel_point& a, const Pixel_point& b)
{
  return density_moments_along(density, a, b).zeroth;
}

#endif
