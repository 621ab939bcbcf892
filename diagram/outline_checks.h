#ifndef PLENKO_OUTLINE_CHECKS_H
#define PLENKO_OUTLINE_CHECKS_H

#include "diagram/outline.h"

#include <cfloat>
#include <stdexcept>
#include <string>

// What is wrong with an outline, naming the ring and the place in it as its
// user wrote it, numbered from 1: "polygon 2, hole 1 crosses itself: edge 3
// (corners 3 to 4) and edge 7 (corners 7 to 8) meet at (0.5, 0.25)". A
// reader of files puts the file's name in front.
class Outline_error : public std::runtime_error {
public:
  explicit Outline_error(const std::string& message, std::size_t polygon = 0)
      : std::runtime_error(message), polygon(polygon) {}
  // The first polygon the message names, from 1, or 0 for none, so that a
  // reader can say where in its file that polygon is.
  const std::size_t polygon;
};

// The diagram maps the outline's bounding box onto a box of float sites,
// so what it can hold is set by floats there and by doubles here:
// - no coordinate larger than this, so that the fourth powers of a cell's
//   second moment stay far inside double range;
constexpr double largest_outline_coordinate = 1e15;
// - no extent smaller than this fraction of the largest coordinate, or the
//   doubles of the user's coordinates could not resolve its finest feature;
constexpr double least_outline_extent = 1e-8;
// - corners closer than this fraction of the extent to the corner before
//   them are merged into it: it is the step between floats at the scale
//   of the box, below which two corners would be one site.
constexpr double nearest_outline_corners = FLT_EPSILON;

// The outline, checked and tidied: a repeated closing corner, repeated
// consecutive corners and corners nearer than the bound above dropped,
// shells turned counter-clockwise and holes clockwise, each ring's first
// corner kept first. Throws Outline_error for an empty outline, a
// coordinate that is not finite or out of the bounds above, a ring of
// fewer than three distinct corners or of no area, rings that cross or
// touch themselves or each other, a hole outside its shell or inside
// another hole, and polygons that overlap. Near-linear in the corners.
Outline checked_outline(Outline outline);

#endif
