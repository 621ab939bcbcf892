#ifndef PLENKO_RENDER_CIRCUMCIRCLE_DRAWING_H
#define PLENKO_RENDER_CIRCUMCIRCLE_DRAWING_H

#include "diagram/plenko.h"
#include "render/gl_point.h"

#include <CGAL/number_type_config.h>

#include <GL/gl.h>

#include <cmath>

// The empty circle of every finite triangle around v. An empty circulator,
// for a null v or a triangulation of dimension below 2, draws nothing.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_circumcircles(Vertex_handle v, float r, float g, float b,
                                         float width) const
{
  glLineWidth(width);
  glColor3f(r, g, b);
  const Face_circulator first = this->incident_faces(v);
  if (first == nullptr)
    return;
  Face_circulator f = first;
  do {
    if (this->is_infinite(f))
      continue;
    const Point& p1 = f->vertex(1)->point();
    const Point c = CGAL::circumcenter(f->vertex(0)->point(), p1, f->vertex(2)->point());
    draw_circle(c, std::sqrt(CGAL::squared_distance(p1, c)), 100);  // in float, like all lengths here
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
