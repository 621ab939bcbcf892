/*
 * Sets up OpenGL state and projections, then paints a diagram's chosen layers in a fixed order.
 * Edges and centroids come from the solved power cells when the layers carry them, otherwise from
 * the diagram's own drawing methods. Both projection functions leave the modelview matrix current
 * and at identity, so domain coordinates go in unchanged.
 */
#include "render/frame.h"

#include "render/power_cell_drawing.h"
#include "render/ring_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

void set_fixed_frame_state()
{
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glPolygonMode(GL_FRONT, GL_LINE);
  glPolygonMode(GL_BACK, GL_LINE);
  glShadeModel(GL_SMOOTH);
}

void smooth_where_multisampled()
{
  // Starts at zero because a rejected query writes nothing, which then reads as no multisampling.
  GLint sample_buffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sample_buffers);
  // Drops the error a rejected query leaves behind, so that a later glGetError does not report it.
  glGetError();
  if (sample_buffers > 0)
    glEnable(GL_MULTISAMPLE);
}

void set_frame_viewport(int width, int height)
{
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, 1, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDrawBuffer(GL_BACK);
}

void project_domain(const Domain& domain)
{
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, domain.width(), 0, domain.height);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void draw_frame(const Diagram& diagram, const Frame_layers& layers, Diagram::Vertex_handle dragged)
{
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (layers.delaunay_edges)
    diagram.draw_delaunay_edges(1.0f, 0, 0, 1);
  const Solved_power_cells* power = layers.power_cells.get();
  if (layers.voronoi_edges && power)
    draw_power_edges(power->cells, 1.0f, 0, 0, 0);
  else if (layers.voronoi_edges)
    diagram.draw_voronoi_edges(1.0f, 0, 0, 0);
  if (layers.generators)
    diagram.draw_generators(3.0f, 0, 0, 0);
  if (layers.centroids && power)
    draw_rings_at(power_centroids_as_points(*power), 1, 0, 0);
  else if (layers.centroids)
    diagram.draw_centroids(1, 0, 0);
  if (layers.trajectories)
    diagram.draw_trajectories();
  if (dragged != Diagram::Vertex_handle())
    diagram.draw_circumcircles(dragged, 0, 1, 0, 2.0f);
  glFlush();
}
