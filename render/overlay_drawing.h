#ifndef PLENKO_RENDER_OVERLAY_DRAWING_H
#define PLENKO_RENDER_OVERLAY_DRAWING_H

#include "diagram/plenko.h"
#include "render/gl_point.h"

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
  const double ring_radius = 0.005f;  // the float constant, widened because GLU takes doubles
  glColor3f(r, g, b);
  GLUquadric* quadric = gluNewQuadric();
  if (quadric == nullptr)
    return;
  for (const Point& c : cell_centroids()) {
    glPushMatrix();
    glTranslatef(c.x(), c.y(), 0);
    gluDisk(quadric, ring_radius, ring_radius, 20, 1);
    glPopMatrix();
  }
  gluDeleteQuadric(quadric);
}

// The trajectory outlives the generators that left it: after a clear the
// recorded points still show.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_trajectories() const
{
  glColor3f(1, 0, 0);
  glPointSize(1.0f);
  glBegin(GL_POINTS);
  for (const Point& p : trajectory)
    gl_vertex(p);
  glEnd();
}

#endif
