#ifndef PLENKO_RENDER_VIEWPORT_BITMAP_H
#define PLENKO_RENDER_VIEWPORT_BITMAP_H

#include <GL/gl.h>

#include <cstdint>

// A one-bit picture of the whole viewport, rows from the bottom, drawn in
// the current colour whatever the projection: the raster position takes the
// colour, at the viewport's corner.
inline void draw_bitmap_over_viewport(int width, int height, const std::uint8_t* bits)
{
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2f(-1, -1);
  glBitmap(width, height, 0, 0, 0, 0, bits);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

#endif
