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
// recorded points still show. Each run of points is one vertex array, so
// a hundred steps of a million generators draw in a few hundred calls.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::draw_trajectories() const
{
  static_assert(sizeof(Point) == 2 * sizeof(GLfloat), "points are pairs of floats");
  glColor3f(1, 0, 0);
  glPointSize(1.0f);
  glEnableClientState(GL_VERTEX_ARRAY);
  for (const auto& run : trajectory.runs()) {
    glVertexPointer(2, GL_FLOAT, 0, run.data());
    glDrawArrays(GL_POINTS, 0, GLsizei(run.size()));
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

#endif
