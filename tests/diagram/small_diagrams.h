#ifndef PLENKO_TESTS_DIAGRAM_SMALL_DIAGRAMS_H
#define PLENKO_TESTS_DIAGRAM_SMALL_DIAGRAMS_H

#include "diagram/diagram.h"

#include <gtest/gtest.h>

#include <initializer_list>

typedef Diagram::Point Point;

// A diagram holding exactly the given generators, inserted in order.
inline void fill(Diagram& d, std::initializer_list<Point> points)
{
  d.clear();
  for (const Point& p : points)
    d.insert(p);
}

// The generator at exactly p, which the test put there.
inline Diagram::Vertex_handle vertex_at(const Diagram& d, const Point& p)
{
  const Diagram::Vertex_handle v = d.nearest_vertex(p);
  EXPECT_EQ(v->point(), p);
  return v;
}

#endif
