#ifndef PLENKO_POWER_CELL_IN_REGION_H
#define PLENKO_POWER_CELL_IN_REGION_H

#include "diagram/placed_density.h"
#include "diagram/polygon_region.h"
#include "diagram/power_cell.h"
#include "diagram/second_moment.h"

// A power cell in a polygon domain is its convex cell within the region's
// rectangle cut by the region: pieces, holes and all. Its integrals are
// sums over the oriented stretches that bound the cut (Green's theorem),
// each the signed triangle from the generator over it, with or without
// the density. `density` is null for a uniform one.

// The mass (area when uniform) of the cell's part in the region and its
// moments about the generator (gx, gy).
Moments_about moments_in_region(const Polygon_region& region, const Placed_density* density,
                                const Power_cell& cell, double gx, double gy);

// The integral of rho along the parts of the segment from a to b inside
// the region: what two cells share across a side the region's boundary cuts.
double mass_along_in_region(const Polygon_region& region, const Placed_density* density,
                            const Power_cell::Corner& a, const Power_cell::Corner& b);

// The region's own mass: its area, or the integral of rho over it.
double region_mass(const Polygon_region& region, const Placed_density* density);

#endif
