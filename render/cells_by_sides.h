#ifndef PLENKO_RENDER_CELLS_BY_SIDES_H
#define PLENKO_RENDER_CELLS_BY_SIDES_H

#include "diagram/diagram.h"
#include "render/vertex_grid.h"
#include "render/view.h"

#include <cstddef>
#include <vector>

// The cells that lie wholly inside the rectangle, filled by their number
// of sides: the defects of a centroidal tessellation at a glance.
struct Sided_cells {
  std::vector<float> xy;   // triangles, in the view's coordinates
  std::vector<float> rgb;  // a colour per vertex
};

// Six sides neutral, five and seven in two clear colours, others darker.
void side_colour(int sides, float rgb[3]);

Sided_cells visible_cells_by_sides(const Diagram& d, const Vertex_grid& grid, const View& view,
                                   const View::Box& wanted);

// The number of sides of v's cell when it lies wholly inside the domain,
// otherwise 0.
int sides_inside(const Diagram& d, Diagram::Vertex_handle v);

// The cells inside the domain, or all cells on a torus, by their sides.
struct Side_counts {
  std::size_t cells = 0, five = 0, six = 0, seven = 0;
  double six_sided_share() const { return cells == 0 ? 0 : double(six) / double(cells); }
};
Side_counts count_sides(const Diagram& d);

// The share of six-sided cells among the cells inside the domain; 0 for none.
double six_sided_share(const Diagram& d);

#endif
