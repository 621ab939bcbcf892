/*
 * Runs each drawing operation on a diagram without generators and requires that the canvas stays
 * entirely white.
 */
#include "tests/render/diagram_fill.h"
#include "tests/render/gl_canvas.h"

#include <functional>

TEST(EmptyDiagram, EveryOperationLeavesTheWhiteClear)
{
  const struct {
    const char* name;
    std::function<void(const Diagram&)> draw;
  } cases[] = {
      {"generators", [](const Diagram& d) { d.draw_generators(3.0f, 0, 0, 0); }},
      {"Delaunay edges", [](const Diagram& d) { d.draw_delaunay_edges(1.0f, 0, 0, 1); }},
      {"Voronoi edges", [](const Diagram& d) { d.draw_voronoi_edges(1.0f, 0, 0, 0); }},
      {"centroids", [](const Diagram& d) { d.draw_centroids(1, 0, 0); }},
      {"trajectories", [](const Diagram& d) { d.draw_trajectories(); }},
      {"circumcircles of no vertex",
       [](const Diagram& d) { d.draw_circumcircles(Diagram::Vertex_handle(), 0, 1, 0, 2.0f); }},
  };
  GlCanvas canvas;
  const Diagram d;
  for (const auto& c : cases) {
    // Clearing first keeps a stray mark from failing the cases after it.
    canvas.clear();
    c.draw(d);
    // 200 is GlCanvas's default size; read() also fails the test if OpenGL has recorded an error.
    EXPECT_EQ(canvas.read().count(white), 200 * 200) << c.name;
  }
}
