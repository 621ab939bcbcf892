/*
 * Pins down the basic behaviour of Diagram as a container of generators: its empty state, repeated
 * points, the duals of its edges, nearest lookup, removal and clearing.
 */
#include "tests/diagram/check_diagram.h"

TEST(DiagramModel, StartsEmpty)
{
  Diagram d;
  EXPECT_EQ(d.number_of_vertices(), 0u);
  EXPECT_EQ(d.dimension(), -1);
  EXPECT_EQ(d.finite_vertices_begin(), d.finite_vertices_end());
  EXPECT_EQ(d.finite_edges_begin(), d.finite_edges_end());
  // Without generators the lookup returns a default handle, which callers must not dereference.
  EXPECT_EQ(d.nearest_vertex(Point(0.5f, 0.5f)), Diagram::Vertex_handle());
  EXPECT_TRUE(d.trajectory.empty());
  EXPECT_TRUE(d.centroids.empty());
  EXPECT_FALSE(d.record_trajectories);
}

TEST(DiagramModel, RepeatedPointIsOneGenerator)
{
  Diagram d;
  const auto first = d.insert(Point(0.5f, 0.5f));
  EXPECT_EQ(d.insert(Point(0.5f, 0.5f)), first);
  EXPECT_EQ(d.number_of_vertices(), 1u);
}

TEST(DiagramModel, DualsInDimensionsOneAndTwo)
{
  Diagram d;
  fill(d, {Point(0, 0), Point(1, 0)});
  ASSERT_EQ(d.dimension(), 1);
  ASSERT_EQ(std::distance(d.finite_edges_begin(), d.finite_edges_end()), 1);
  // Two generators have a whole line as the dual of their edge, here x = 0.5.
  Diagram::Line bisector;
  ASSERT_TRUE(CGAL::assign(bisector, d.dual(*d.finite_edges_begin())));
  EXPECT_TRUE(bisector.is_vertical());
  EXPECT_TRUE(bisector.has_on(Point(0.5f, 0.3f)));

  d.insert(Point(0, 1));
  ASSERT_EQ(d.dimension(), 2);
  ASSERT_EQ(std::distance(d.finite_edges_begin(), d.finite_edges_end()), 3);
  for (auto e = d.finite_edges_begin(); e != d.finite_edges_end(); ++e) {
    Diagram::Ray ray;
    ASSERT_TRUE(CGAL::assign(ray, d.dual(*e)));
    // All three edges lie on the hull, so each dual is a ray from the circumcentre, which for this
    // right triangle is the midpoint of the hypotenuse.
    EXPECT_EQ(ray.source(), Point(0.5f, 0.5f));
  }
}

TEST(DiagramModel, NearestRemoveAndClear)
{
  Diagram d;
  const auto only = d.insert(Point(0.9f, 0.9f));
  EXPECT_EQ(d.nearest_vertex(Point(0, 0)), only);
  d.remove(only);
  EXPECT_EQ(d.number_of_vertices(), 0u);
  EXPECT_EQ(d.dimension(), -1);

  d.trajectory.push_back(Point(0.1f, 0.2f));
  d.centroids.push_back(Point(0.3f, 0.4f));
  fill(d, {Point(0, 0.3f), Point(1, 1), Point(0.4f, 0.6f)});
  EXPECT_EQ(d.number_of_vertices(), 3u);
  d.clear();
  EXPECT_EQ(d.number_of_vertices(), 0u);
  // Clearing removes the generators but keeps both recorded point lists, so a caller who wants
  // those gone must empty them separately.
  EXPECT_EQ(d.trajectory.size(), 1u);
  EXPECT_EQ(d.centroids.size(), 1u);
}
