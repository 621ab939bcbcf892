#ifndef PLENKO_TESTS_RENDER_DIAGRAM_FILL_H
#define PLENKO_TESTS_RENDER_DIAGRAM_FILL_H

#include "diagram/diagram.h"

#include <gtest/gtest.h>

#include <initializer_list>

typedef Diagram::Point Point;

inline void fill(Diagram& d, std::initializer_list<Point> points)
{
  d.clear();
  for (const Point& p : points)
    d.insert(p);
}

inline Diagram::Vertex_handle vertex_at(const Diagram& d, const Point& p)
{
  const Diagram::Vertex_handle v = d.nearest_vertex(p);
  EXPECT_EQ(v->point(), p);
  return v;
}

// The domain point at the centre of pixel (x, y) of a square window, where a
// point of odd size covers whole pixels.
inline Point pixel_centre(int x, int y, int window_size)
{
  return Point((x + 0.5f) / window_size, (y + 0.5f) / window_size);
}

#endif
