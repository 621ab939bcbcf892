#include "app/plenko_dlg.h"

#include <GL/gl.h>

// Layers in stacking order: with no depth test, each one paints over the
// ones before it.
void CPlenkoDlg::DrawScene()
{
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (show_delaunay_edges)
    diagram.draw_delaunay_edges(1.0f, 0, 0, 1);
  if (show_voronoi_edges)
    diagram.draw_voronoi_edges(1.0f, 0, 0, 0);
  if (show_generators)
    diagram.draw_generators(3.0f, 0, 0, 0);
  if (show_centroids)
    diagram.draw_centroids(1, 0, 0);
  if (show_trajectories)
    diagram.draw_trajectories();
  if (!lloyd_repeat && selected_vertex != Diagram::Vertex_handle() && right_button_down &&
      left_button_down)
    diagram.draw_circumcircles(selected_vertex, 0, 1, 0, 2.0f);
  glFlush();
}
