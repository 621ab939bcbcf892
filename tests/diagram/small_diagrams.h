#ifndef PLENKO_TESTS_DIAGRAM_SMALL_DIAGRAMS_H
#define PLENKO_TESTS_DIAGRAM_SMALL_DIAGRAMS_H

#include "diagram/diagram.h"
#include "diagram/random_source.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

typedef Diagram::Point Point;

// A diagram holding exactly the given generators, inserted in order.
inline void fill(Diagram& d, std::initializer_list<Point> points)
{
  d.clear();
  for (const Point& p : points)
    d.insert(p);
}

// The generators in the library's vertex order.
inline std::vector<Point> generators_in_order(const Diagram& d)
{
  std::vector<Point> points;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    points.push_back(v->point());
  return points;
}

// Two diagrams of one random seeding, relaxed side by side; the first
// measures its energy before each step, as a window showing it does.
inline void relax_twins(Diagram& measured, Diagram& plain, int steps)
{
  for (Diagram* d : {&measured, &plain}) {
    Random_source source;
    source.seed(17);
    d->generate_random(30000, true, source);
  }
  for (int step = 0; step < steps; ++step) {
    measured.energy();
    measured.lloyd();
    plain.lloyd();
  }
}

// The generator at exactly p, which the test put there.
inline Diagram::Vertex_handle vertex_at(const Diagram& d, const Point& p)
{
  const Diagram::Vertex_handle v = d.nearest_vertex(p);
  EXPECT_EQ(v->point(), p);
  return v;
}

#endif
