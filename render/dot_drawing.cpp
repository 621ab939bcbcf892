#include "render/dot_drawing.h"
#include "render/vertex_array_drawing.h"

#include <GL/gl.h>

#include <CGAL/number_type_config.h>

#include <algorithm>
#include <cmath>

namespace {

// Sides of the polygon standing for a disk `pixels` across: enough that
// no side is longer than a pixel or two, up to a limit that keeps even a
// dot filling the window round.
int sides_for(double pixels)
{
  return std::clamp(int(2 * pixels), 12, 128);
}

// The triangles of a fan around (x, y).
void add_disk(std::vector<float>& triangles, float x, float y, float radius, int sides)
{
  const double step = 2 * CGAL_PI / sides;
  for (int k = 0; k < sides; ++k) {
    triangles.insert(triangles.end(),
                     {x, y, x + radius * float(std::cos(k * step)),
                      y + radius * float(std::sin(k * step)),
                      x + radius * float(std::cos((k + 1) * step)),
                      y + radius * float(std::sin((k + 1) * step))});
  }
}

void draw_points(const std::vector<float>& xy, float size)
{
  glPointSize(size);
  draw_vertex_array(GL_POINTS, xy);
}

template <class Radius>
void draw_sorted_by_size(const std::vector<float>& xy, Radius radius_of, double scale)
{
  std::vector<float> single, double_width, triangles;
  for (std::size_t k = 0; 2 * k + 1 < xy.size(); ++k) {
    const float x = xy[2 * k], y = xy[2 * k + 1];
    const double across = 2 * radius_of(k) * scale;
    if (across < 1.5)
      single.insert(single.end(), {x, y});
    else if (across < 2.5)
      double_width.insert(double_width.end(), {x, y});
    else
      add_disk(triangles, x, y, radius_of(k), sides_for(across));
  }
  glColor3f(0, 0, 0);
  draw_points(single, 1);
  draw_points(double_width, 2);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  draw_vertex_array(GL_TRIANGLES, triangles);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

}  // namespace

void draw_dots(const std::vector<float>& xy, float radius, double scale)
{
  draw_sorted_by_size(xy, [radius](std::size_t) { return radius; }, scale);
}

void draw_dots(const std::vector<float>& xy, const std::vector<float>& radii, double scale)
{
  draw_sorted_by_size(xy, [&radii](std::size_t k) { return radii[k]; }, scale);
}
