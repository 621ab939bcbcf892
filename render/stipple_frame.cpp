/*
 * Fills a frame with the diagram's finite vertices as dots: their coordinates go into one flat x,
 * y array, their radii are narrowed from double to float, and a single draw_dots call takes both.
 */
#include "render/frame.h"

#include "render/dot_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

void draw_stipple_frame(const Diagram& diagram, Dot_radius radius, int width)
{
  project_domain(diagram.domain());
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<float> xy;
  xy.reserve(2 * diagram.number_of_vertices());
  for (auto v = diagram.finite_vertices_begin(); v != diagram.finite_vertices_end(); ++v)
    xy.insert(xy.end(), {v->point().x(), v->point().y()});
  const std::vector<double> radii = dot_radii(diagram, radius);
  draw_dots(xy, std::vector<float>(radii.begin(), radii.end()), width);
  glFlush();
}
