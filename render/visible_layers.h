#ifndef PLENKO_RENDER_VISIBLE_LAYERS_H
#define PLENKO_RENDER_VISIBLE_LAYERS_H

#include "diagram/diagram.h"
#include "render/vertex_grid.h"
#include "render/view.h"

#include <vector>

// What of each layer meets the domain box `wanted` (for a frame, what the
// view shows), as vertex arrays in the view's coordinates (View_vertices):
// pairs of line ends, or points. Only the generators that the grid, built
// from the diagram as it is, finds near `wanted` are looked at.

// Cut to the part of the domain in `wanted`.
std::vector<float> visible_voronoi_edges(const Diagram& d, const Vertex_grid& grid,
                                         const View& view, const View::Box& wanted);
std::vector<float> visible_delaunay_edges(const Diagram& d, const Vertex_grid& grid,
                                          const View& view, const View::Box& wanted);
std::vector<float> visible_generators(const Diagram& d, const Vertex_grid& grid,
                                      const View& view, const View::Box& wanted);
// Generators whose stipple dots, of the fixed radius, reach into `wanted`.
std::vector<float> visible_stipples(const Diagram& d, const Vertex_grid& grid, const View& view,
                                    const View::Box& wanted);
// The outline of a 20-gon of radius 0.005 around each centroid, as lines.
std::vector<float> visible_centroid_rings(const Diagram& d, const Vertex_grid& grid,
                                          const View& view, const View::Box& wanted);
// The same rings around any centres, each of them looked at.
std::vector<float> centroid_ring_lines(const std::vector<Diagram::Point>& centres,
                                       const View& view, const View::Box& wanted);
// The circumcircles of the finite triangles around v, 100 chords each.
std::vector<float> circumcircle_lines(const Diagram& d, Diagram::Vertex_handle v,
                                      const View& view);

#endif
