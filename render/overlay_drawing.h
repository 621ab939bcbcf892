#ifndef PLENKO_RENDER_OVERLAY_DRAWING_H
#define PLENKO_RENDER_OVERLAY_DRAWING_H

#include "diagram/plenko.h"
#include "render/gl_point.h"
#include "render/ring_drawing.h"
#include "render/viewport_bitmap.h"

#include <GL/gl.h>
#include <GL/glu.h>

// A disk whose inner and outer radii are equal has no area; under the
// polygon mode GL_LINE that the window sets, GLU's ring shows as the outline
// of a 20-gon. The rings take whatever line width is in force. The centroids
// are those of the current cells, not the stored `centroids` of the last
// Lloyd step, so the rings follow every insertion, removal and drag; they are
// computed again only when the generators changed since the last frame.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_centroids(float r, float g, float b) const
{
  draw_rings_at(cell_centroids(), r, g, b);
}

// Where the current projection, modelview and viewport put domain points,
// measured from the viewport's bottom left corner. The view is affine: the
// images of three points give the whole map.
inline Raster_frame current_raster_frame()
{
  GLdouble projection[16], modelview[16];
  GLint viewport[4], alignment;
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  const GLint origin[4] = {0, 0, viewport[2], viewport[3]};
  GLdouble x0, y0, x1, y1, x2, y2, z;
  gluProject(0, 0, 0, modelview, projection, origin, &x0, &y0, &z);
  gluProject(1, 0, 0, modelview, projection, origin, &x1, &y1, &z);
  gluProject(0, 1, 0, modelview, projection, origin, &x2, &y2, &z);
  return {x1 - x0, x2 - x0, x0, y1 - y0, y2 - y0, y0, viewport[2], viewport[3], alignment};
}

// The trajectory outlives the generators that left it: after a clear the
// recorded points still show. Each point is one red pixel; they reach
// OpenGL as one bitmap over the viewport, kept from frame to frame and
// brought up to date with the points recorded since.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_trajectories() const
{
  glColor3f(1, 0, 0);
  glPointSize(1.0f);
  if (trajectory.empty())
    return;
  const Raster_frame frame = current_raster_frame();
  trajectory_picture.update(trajectory, frame);

  draw_bitmap_over_viewport(frame.width, frame.height, trajectory_picture.bits().data());
}

#endif
