#ifndef PLENKO_TESTS_DIAGRAM_CHECK_DIAGRAM_H
#define PLENKO_TESTS_DIAGRAM_CHECK_DIAGRAM_H

#include "tests/diagram/small_diagrams.h"

#include <cmath>

// What every diagram the program produces must satisfy: a valid Delaunay
// triangulation of finite points whose centroids are finite too and lie in
// their own cells (a clipped cell is convex, so it holds its centroid: no
// other generator is nearer to it, up to float rounding).
inline void check_diagram(const Diagram& d)
{
  ASSERT_TRUE(d.is_valid());
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    const Point g = v->point();
    ASSERT_TRUE(std::isfinite(g.x()) && std::isfinite(g.y()));
    const Point c = d.compute_centroid(v);
    ASSERT_TRUE(std::isfinite(c.x()) && std::isfinite(c.y())) << "generator " << g;
    const Point nearest = d.nearest_vertex(c)->point();
    ASSERT_LE(std::sqrt(CGAL::squared_distance(c, g)) - std::sqrt(CGAL::squared_distance(c, nearest)),
              1e-5f)
        << "centroid " << c << " of " << g << " lies nearer to " << nearest;
  }
}

#endif
