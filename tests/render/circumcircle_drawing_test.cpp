/*
 * Compares the circles drawn around a vertex with circles computed from triangles listed by hand.
 * Each case builds a diagram, draws on a cleared canvas and passes the picture with the expected
 * circles to expect_circles. Cases without a finite triangle expect no circle at all.
 */
#include "tests/render/diagram_fill.h"
#include "tests/render/gl_canvas.h"
#include "tests/render/shape_checks.h"

#include <vector>

typedef std::vector<Point> Triangle;

// Five generators around (0.5, 0.5), which lies inside the circle through any
// three of them: the triangulation joins it to all five, and each of its
// triangles has a circle of its own.
const Point centre(0.5f, 0.5f);
// Listed anticlockwise, so consecutive entries, and the last with the first, form a triangle with
// the centre.
const std::vector<Point> ring = {{0.7f, 0.52f}, {0.55f, 0.72f}, {0.32f, 0.6f}, {0.35f, 0.33f},
                                 {0.6f, 0.3f}};

// Any corner would give the same radius; the three must not lie on a line, where no circumcentre
// exists.
Circle circle_through(const Triangle& t)
{
  const Point c = CGAL::circumcenter(t[0], t[1], t[2]);
  return {c.x(), c.y(), std::sqrt(CGAL::to_double(CGAL::squared_distance(c, t[0])))};
}

TEST(DrawCircumcircles, GreenThroughEveryFiniteTriangleAroundTheVertex)
{
  const struct {
    const char* name;
    std::vector<Point> generators;
    Point vertex;
    std::vector<Triangle> triangles;
  } cases[] = {
      {"an interior generator: one circle per surrounding triangle",
       {centre, ring[0], ring[1], ring[2], ring[3], ring[4]},
       centre,
       {{centre, ring[0], ring[1]}, {centre, ring[1], ring[2]}, {centre, ring[2], ring[3]},
        {centre, ring[3], ring[4]}, {centre, ring[4], ring[0]}}},
      {"a generator on the hull: its finite triangles only",
       {centre, ring[0], ring[1], ring[2], ring[3], ring[4]},
       ring[0],
       {{centre, ring[4], ring[0]}, {centre, ring[0], ring[1]}}},
      {"one generator", {centre}, centre, {}},
      {"two generators", {centre, ring[0]}, centre, {}},
      {"three on a line", {{0.2f, 0.2f}, centre, {0.8f, 0.8f}}, centre, {}},
  };
  GlCanvas canvas;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram d;
    d.insert(c.generators.begin(), c.generators.end());
    // Coinciding generators would merge into one vertex and make the listed triangles wrong, so
    // the case stops here.
    ASSERT_EQ(d.number_of_vertices(), c.generators.size());
    canvas.clear();
    d.draw_circumcircles(vertex_at(d, c.vertex), 0, 1, 0, 2.0f);
    std::vector<Circle> circles;
    for (const Triangle& t : c.triangles)
      circles.push_back(circle_through(t));
    expect_circles(canvas.read(), green, circles);
  }
}
