#include "app/plenko_dlg.h"
#include "render/view_drawing.h"
#include "render/view_vertices.h"
#include "render/visible_layers.h"

#include <GL/gl.h>

// Layers in stacking order: with no depth test, each one paints over the
// ones before it. The rings set no width: they take the width in force.
void CPlenkoDlg::DrawScene()
{
  load_view_projection(view);
  clear_view(view);
  if (show_delaunay_edges)
    draw_lines(layers.delaunay_edges(diagram, view), 1.0f, 0, 0, 1);
  if (show_voronoi_edges)
    draw_lines(layers.voronoi_edges(diagram, view), 1.0f, 0, 0, 0);
  if (show_generators)
    draw_points(layers.generators(diagram, view), 3.0f, 0, 0, 0);
  if (show_centroids)
    draw_lines(layers.centroid_rings(diagram, view), 1, 0, 0);
  if (show_trajectories) {
    // Recorded points are plain floats; the translation is exact enough
    // for one-pixel dots at every zoom short of the deepest.
    glTranslated(-view.centre().x, -view.centre().y, 0);
    diagram.draw_trajectories();
    glLoadIdentity();
  }
  if (!lloyd_repeat && selected_vertex != Diagram::Vertex_handle() && right_button_down &&
      left_button_down)
    draw_lines(circumcircle_lines(diagram, selected_vertex, view), 2.0f, 0, 1, 0);
  draw_sources();
  end_view_frame();
  glFlush();
}

// A small orange square around each source, the same size at every zoom.
void CPlenkoDlg::draw_sources() const
{
  const double half_x = 4 / view.scale_x(), half_y = 4 / view.scale_y();
  View_vertices corners(view);
  for (const Diagram::Point& s : sources) {
    const double x0 = s.x() - half_x, x1 = s.x() + half_x;
    const double y0 = s.y() - half_y, y1 = s.y() + half_y;
    const double square[][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int k = 0; k < 4; ++k) {
      corners.add(square[k][0], square[k][1]);
      corners.add(square[(k + 1) % 4][0], square[(k + 1) % 4][1]);
    }
  }
  draw_lines(corners.take(), 1.0f, 1, 0.5f, 0);
}
