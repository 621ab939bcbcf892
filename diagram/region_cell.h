#ifndef PLENKO_REGION_CELL_H
#define PLENKO_REGION_CELL_H

#include "diagram/region_cut.h"
#include "diagram/second_moment.h"

#include <array>
#include <vector>

// The moments of a cell that the polygon domain's boundary may cut, over
// all of its pieces: its convex cell within the rectangle, cut by the
// region, is bounded by oriented stretches, and the triangles from the
// generator over them, each signed by its orientation, add up to the
// integrals over the cut cell, with or without the density.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Cell_moments Plenko<Gt, Tds>::cut_moments(Vertex_handle v,
                                                                   const Point& ahead) const
{
  std::vector<Outline_point> cell;
  for (const Exact_point& c : clipped_cell<Exact_point>(v))
    cell.push_back({c.x(), c.y()});
  std::vector<Cut_piece> pieces;
  cut_by_region(*the_domain.region, cell, pieces);
  const Point& g = v->point();
  const Exact_point gx(g.x(), g.y());
  Moments_about about;
  for (const Cut_piece& piece : pieces) {
    const Exact_point a(piece.a.x, piece.a.y), b(piece.b.x, piece.b.y);
    const Moments_about m = signed_moments_about(gx, a, b);
    if (!placed_density || m.area == 0) {
      about += m;
      continue;
    }
    const double sign = m.area > 0 ? 1 : -1;
    const Moments_about w = placed_density->moments(std::array<Exact_point, 3>{gx, a, b}, g, ahead);
    about += Moments_about{sign * w.area, sign * w.first_x, sign * w.first_y, sign * w.second};
  }
  const double mx = about.area * g.x() + about.first_x, my = about.area * g.y() + about.first_y;
  return Cell_moments{FT(about.area), Vector(FT(mx), FT(my)), about};
}

#endif
