#ifndef PLENKO_RENDER_VIEWPORT_BITMAP_H
#define PLENKO_RENDER_VIEWPORT_BITMAP_H

#include <GL/gl.h>

#include <cstdint>

// Runs `draw` with the raster position at the viewport's bottom left
// corner, whatever the projection; the matrices are as they were after.
template <class Draw>
void at_viewport_corner(Draw draw)
{
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2f(-1, -1);
  draw();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

// A one-bit picture of the whole viewport, rows from the bottom, drawn in
// the current colour: the raster position takes the colour.
inline void draw_bitmap_over_viewport(int width, int height, const std::uint8_t* bits)
{
  at_viewport_corner([&] { glBitmap(width, height, 0, 0, 0, 0, bits); });
}

#endif
