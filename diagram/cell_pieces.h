#ifndef PLENKO_CELL_PIECES_H
#define PLENKO_CELL_PIECES_H

#include "diagram/outline.h"

#include <cstddef>
#include <vector>

// A generator's cell within the domain as a writer needs it, in the
// user's coordinates: its pieces, each a shell counter-clockwise with the
// holes of the lakes inside it clockwise, its area and its mass in the
// user's units of area (the mass is the area when no density weighs the
// cells), and the corners of all its rings.
struct Cell_pieces {
  std::vector<Outline_polygon> pieces;
  double area = 0, mass = 0;
  std::size_t sides = 0;
};

#endif
