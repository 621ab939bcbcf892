/*
 * Builds a cell's rings in the domain's coordinates, then maps them to the user's before summing
 * area and corners and sorting the rings into shells and holes.
 */
#ifndef PLENKO_CUT_CELL_PIECES_H
#define PLENKO_CUT_CELL_PIECES_H

#include "diagram/cell_rings.h"
#include "diagram/region_cut.h"

#include <cmath>

// A cell that no boundary crosses is its convex polygon; one that the
// polygon domain's boundary cuts is the rings its cut stretches join into.
template <class Gt, class Tds>
Cell_pieces Plenko<Gt, Tds>::cell_pieces(Vertex_handle v) const
{
  std::vector<Outline_ring> rings;
  Cell_vertices vertices;
  Cell_corners corners;
  // On the torus the test short-circuits, so corners is still empty when complete_cell_vertices
  // appends to it. A failed test may leave some corners behind, which the other branch does not
  // read.
  const bool whole = the_domain.kind == Domain::periodic ||
                     (this->dimension() == 2 && interior_cell_vertices(v, vertices, corners));
  if (whole) {
    if (the_domain.kind == Domain::periodic)
      complete_cell_vertices(v, vertices, corners);
    Outline_ring ring;
    for (const Exact_corner& c : corners)
      ring.push_back({c.x(), c.y()});
    rings.push_back(ring);
  } else {
    std::vector<Outline_point> cell;
    for (const Exact_point& c : clipped_cell<Exact_point>(v))
      cell.push_back({c.x(), c.y()});
    if (the_domain.kind != Domain::polygon)
      rings.push_back(cell);
    else {
      std::vector<Cut_piece> pieces;
      cut_by_region(*the_domain.region, cell, pieces);
      // The gap follows the mean spacing: area 1 with 10000 generators gives 0.01, so ends within
      // 1e-11 meet.
      rings = joined_rings(pieces, 1e-9 * std::sqrt(the_domain.area() / double(number_of_vertices())));
    }
  }
  const double scale = the_domain.region ? the_domain.region->user_length(1) : 1;
  Cell_pieces c;
  for (Outline_ring& ring : rings) {
    for (Outline_point& p : ring)
      p = the_domain.region ? the_domain.region->to_user(p.x, p.y) : p;
    // Clockwise holes count negative: a shell of 5 around a hole of 1 gives 4.
    c.area += twice_signed_area(ring) / 2;
    c.sides += ring.size();
  }
  c.pieces = polygons_of(rings);
  // The moments are in the domain's units, hence the squared length scale; c.area was summed after
  // the mapping.
  c.mass = placed_density ? cell_moments(v).about.area * scale * scale : c.area;
  return c;
}

#endif
