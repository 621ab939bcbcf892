#ifndef PLENKO_RENDER_RING_DRAWING_H
#define PLENKO_RENDER_RING_DRAWING_H

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

// A ring of radius 0.005 around each centre, in domain coordinates: GLU's
// disk of no area, which the polygon mode GL_LINE shows as a 20-gon's
// outline, in the line width in force.
template <class Point>
void draw_rings_at(const std::vector<Point>& centres, float r, float g, float b)
{
  const double ring_radius = 0.005f;  // the float constant, widened because GLU takes doubles
  glColor3f(r, g, b);
  GLUquadric* quadric = gluNewQuadric();
  if (quadric == nullptr)
    return;
  for (const Point& c : centres) {
    glPushMatrix();
    glTranslatef(c.x(), c.y(), 0);
    gluDisk(quadric, ring_radius, ring_radius, 20, 1);
    glPopMatrix();
  }
  gluDeleteQuadric(quadric);
}

#endif
