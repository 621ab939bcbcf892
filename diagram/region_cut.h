#ifndef PLENKO_REGION_CUT_H
#define PLENKO_REGION_CUT_H

#include "diagram/polygon_region.h"

#include <vector>

// A stretch of the boundary of a convex cell's part within a region,
// oriented with that part on its left.
struct Cut_piece {
  Outline_point a, b;
};

// The boundary of cell ∩ region for a convex cell, its corners
// counter-clockwise in the diagram's coordinates: the region's edges within
// the cell, and the stretches of the cell's edges within the region. The
// pieces need not follow one another, but together they bound the part,
// all of its pieces and around all of its holes, so that any integral
// over it is a sum over them (Green's theorem). Where an edge of the
// region runs along an edge of the cell, the cell's edge stands for both.
void cut_by_region(const Polygon_region& region, const std::vector<Outline_point>& cell,
                   std::vector<Cut_piece>& pieces);

#endif
