#ifndef PLENKO_RENDER_CIRCUMCIRCLE_DRAWING_H
#define PLENKO_RENDER_CIRCUMCIRCLE_DRAWING_H

#include "diagram/circumcentre.h"
#include "diagram/plenko.h"
#include "render/gl_point.h"

#include <CGAL/number_type_config.h>

#include <GL/gl.h>

#include <cmath>

// The empty circle of every finite triangle around v. An empty circulator,
// for a null v or a triangulation of dimension below 2, draws nothing. The
// centre is found in double: a nearly flat triangle has no float one. Its
// circle, nearly a line through the triangle, is drawn while its radius
// still fits a float comfortably.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_circumcircles(Vertex_handle v, float r, float g, float b,
                                         float width) const
{
  glLineWidth(width);
  glColor3f(r, g, b);
  const double largest_radius = 1e30;
  const Face_circulator first = this->incident_faces(v);
  if (first == nullptr)
    return;
  Face_circulator f = first;
  do {
    if (this->is_infinite(f))
      continue;
    const Point& p1 = f->vertex(1)->point();
    const Circumcentre c = circumcentre(f->vertex(0)->point(), p1, f->vertex(2)->point());
    const double radius = std::hypot(c.x - p1.x(), c.y - p1.y());
    if (radius < largest_radius)
      draw_circle(Point(static_cast<float>(c.x), static_cast<float>(c.y)),
                  static_cast<float>(radius), 100);
  } while (++f != first);
}

// n chords as GL_LINES: P0, P1, P1, ..., Pn, Pn, P0. Pn lies at angle 2 pi,
// so the closing pair has no length beyond rounding.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_circle(const Point& center, float radius, unsigned int n) const
{
  const Point p0(center.x() + radius, center.y());
  const double step = 2 * CGAL_PI / n;
  double angle = step;
  glBegin(GL_LINES);
  gl_vertex(p0);
  for (unsigned int k = 0; k < n; ++k) {
    const Point pk(center.x() + radius * static_cast<float>(std::cos(angle)),
                   center.y() + radius * static_cast<float>(std::sin(angle)));
    gl_vertex(pk);
    gl_vertex(pk);
    angle += step;
  }
  gl_vertex(p0);
  glEnd();
}

#endif
