#ifndef PLENKO_RENDER_TRIANGULATION_DRAWING_H
#define PLENKO_RENDER_TRIANGULATION_DRAWING_H

#include "diagram/plenko.h"
#include "render/gl_point.h"

#include <GL/gl.h>

template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_generators(float size, float r, float g, float b) const
{
  glColor3f(r, g, b);
  glPointSize(size);
  glBegin(GL_POINTS);
  for (auto v = this->finite_vertices_begin(); v != this->finite_vertices_end(); ++v)
    gl_vertex(v->point());
  glEnd();
}

// Each edge from the vertex ccw(i) to cw(i) of its face, as segment(e) has it.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_delaunay_edges(float width, float r, float g, float b) const
{
  glColor3f(r, g, b);
  glLineWidth(width);
  glBegin(GL_LINES);
  for (auto e = this->finite_edges_begin(); e != this->finite_edges_end(); ++e) {
    gl_vertex(e->first->vertex(this->ccw(e->second))->point());
    gl_vertex(e->first->vertex(this->cw(e->second))->point());
  }
  glEnd();
}

// Each edge is built and cut to the square in double precision and only
// then rounded for OpenGL: near collinear generators the float dual edge
// would overflow or point the wrong way.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_voronoi_edges(float width, float r, float g, float b) const
{
  glColor3f(r, g, b);
  glLineWidth(width);
  glBegin(GL_LINES);
  for (auto e = this->finite_edges_begin(); e != this->finite_edges_end(); ++e) {
    Voronoi_stretch s;
    if (voronoi_edge_in_box(*e, 0, 0, 1, the_domain.height, s)) {
      glVertex2f(static_cast<float>(s.x0), static_cast<float>(s.y0));
      glVertex2f(static_cast<float>(s.x1), static_cast<float>(s.y1));
    }
  }
  glEnd();
}

#endif
