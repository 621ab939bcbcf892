#ifndef PLENKO_RENDER_FRAME_H
#define PLENKO_RENDER_FRAME_H

#include "diagram/diagram.h"
#include "diagram/stipple_dots.h"

#include <memory>

struct Solved_power_cells;

// Which layers a frame shows. The window, its exported pictures and the
// batch mode's pictures all draw from one of these.
struct Frame_layers {
  bool delaunay_edges = false;
  bool voronoi_edges = true;
  bool generators = true;
  bool centroids = false;
  bool trajectories = false;
  // The cells the edges and centroids are of when given: a capacity run's
  // power cells of these generators; otherwise their Voronoi cells.
  std::shared_ptr<const Solved_power_cells> power_cells;
};

// The state the window sets once its context exists: a white background,
// and polygons drawn as outlines, which makes the centroid disks rings.
void set_fixed_frame_state();

// Lines, dots and edges anti-aliased, where the context's buffers keep
// several samples a pixel; elsewhere nothing changes. OpenGL 1.1 knows no
// samples: there the question goes unanswered and is forgotten.
void smooth_where_multisampled();

// The viewport over width x height pixels, with the unit square filling it.
void set_frame_viewport(int width, int height);

// The domain filling the viewport, which has its aspect.
void project_domain(const Domain& domain);

// One frame into the current OpenGL context, set up as the window sets its
// own: the layers in stacking order, each painting over the ones before it,
// and the circumcircles around `dragged` on top when it is not null.
void draw_frame(const Diagram& diagram, const Frame_layers& layers,
                Diagram::Vertex_handle dragged = Diagram::Vertex_handle());

// The generators as black dots on white over the whole domain, which fills
// the viewport at its own aspect, `width` pixels wide.
void draw_stipple_frame(const Diagram& diagram, Dot_radius radius, int width);

#endif
