#ifndef PLENKO_RENDER_POWER_CELL_DRAWING_H
#define PLENKO_RENDER_POWER_CELL_DRAWING_H

#include "diagram/capacity_relaxation.h"
#include "diagram/power_diagram.h"
#include "render/cells_by_sides.h"
#include "render/view.h"

#include <functional>
#include <vector>

// The power cells of weighted generators, drawn where the Voronoi cells
// are: their shared sides as the edges, the cells wholly inside the domain
// filled by their number of sides, and the generators they hide marked.
// The domain's own boundary is the outline's to draw.

// A side from (x0, y0) to (x1, y1).
struct Power_side {
  double x0, y0, x1, y1;
};

// Every side two cells share, once, cut to the box; on the torus, where a
// cell is whole and may reach past the period, each copy of it one period
// away that meets the box as well.
void for_each_power_side(const Power_diagram& p, const View::Box& box,
                         const std::function<void(const Power_side&)>& visit);

// As vertex arrays in the view's coordinates (View_vertices), for the part
// of the domain in `wanted`.
std::vector<float> visible_power_edges(const Power_diagram& p, const View& view,
                                       const View::Box& wanted);
Sided_cells visible_power_cells_by_sides(const Power_diagram& p, const View& view,
                                         const View::Box& wanted);
// The power cells bounded by their neighbours alone (all of them on the
// torus), by their sides, as cells by sides fills them.
Side_counts count_power_sides(const Power_diagram& p);
std::vector<float> visible_hidden_generators(const Power_diagram& p, const View& view,
                                             const View::Box& wanted);

// The centroids of the cells, as the generators' points.
std::vector<Diagram::Point> power_centroids_as_points(const Solved_power_cells& cells);

// Into the current OpenGL context in domain coordinates, as the frame of
// the whole domain draws its layers.
void draw_power_edges(const Power_diagram& p, float width, float r, float g, float b);

#endif
