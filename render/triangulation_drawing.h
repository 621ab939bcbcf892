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

// Segments and lines are left whole for the orthographic view to cut; only a
// ray has no far end of its own, so it stops where it meets the square.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_voronoi_edges(float width, float r, float g, float b) const
{
  glColor3f(r, g, b);
  glLineWidth(width);
  glBegin(GL_LINES);
  for (auto e = this->finite_edges_begin(); e != this->finite_edges_end(); ++e) {
    const CGAL::Object edge = this->dual(*e);
    Segment segment;
    Ray ray;
    Line line;
    Point end;
    int side;
    if (CGAL::assign(segment, edge)) {
      gl_vertex(segment.source());
      gl_vertex(segment.target());
    } else if (CGAL::assign(ray, edge)) {
      if (first_boundary_point(ray, end, side)) {
        gl_vertex(ray.source());
        gl_vertex(end);
      }
    } else if (CGAL::assign(line, edge)) {
      gl_vertex(line.point(-1000));
      gl_vertex(line.point(1000));
    }
  }
  glEnd();
}

#endif
