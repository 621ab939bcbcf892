#ifndef PLENKO_VERTEX_ARRAY_DRAWING_H
#define PLENKO_VERTEX_ARRAY_DRAWING_H

#include <GL/gl.h>

#include <vector>

// Draws x, y pairs as `mode` in one call, as every layer does.
inline void draw_vertex_array(GLenum mode, const std::vector<float>& xy)
{
  if (xy.empty())
    return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, xy.data());
  glDrawArrays(mode, 0, GLsizei(xy.size() / 2));
  glDisableClientState(GL_VERTEX_ARRAY);
}

#endif
