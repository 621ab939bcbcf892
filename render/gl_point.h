#ifndef PLENKO_RENDER_GL_POINT_H
#define PLENKO_RENDER_GL_POINT_H

#include <GL/gl.h>

// Every drawing emits domain coordinates as they are: the projection maps the
// unit square onto the window, so nothing here converts to pixels.
template <class Point>
void gl_vertex(const Point& p)
{
  glVertex2f(p.x(), p.y());
}

#endif
