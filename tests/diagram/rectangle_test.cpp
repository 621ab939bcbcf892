#include "tests/diagram/check_diagram.h"

#include "diagram/density.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

Domain rectangle(double height) { return Domain{Domain::rectangle, height}; }

const double heights[] = {0.25, 0.6, 1, 1.5, 4};

double total_area(const Diagram& d)
{
  double area = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    area += d.cell_moments(v).area;
  return area;
}

void expect_inside(const Diagram& d, const Point& p)
{
  EXPECT_TRUE(d.domain().contains(p.x(), p.y())) << p << " in height " << d.domain().height;
}

// The cells of any generators tile the rectangle exactly and hold their
// centroids, through the steps of a relaxation too.
TEST(Rectangle, CellsTileItAndHoldTheirCentroids)
{
  for (const double h : heights) {
    SCOPED_TRACE(h);
    Diagram d;
    d.set_domain(rectangle(h));
    Random_source source = Random_source::started_from(3);
    d.generate_random(500, true, source);
    for (int step = 0; step < 3; ++step) {
      check_diagram(d);
      EXPECT_NEAR(total_area(d), h, 1e-4 * h);
      for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
        expect_inside(d, v->point());
        expect_inside(d, d.compute_centroid(v));
      }
      d.lloyd();
    }
  }
}

// Every seeding reaches into the corners of the rectangle, not only of the
// unit square within it.
TEST(Rectangle, SeedingsFillIt)
{
  for (const double h : heights) {
    SCOPED_TRACE(h);
    Diagram d;
    d.set_domain(rectangle(h));
    Random_source source = Random_source::started_from(4);
    const struct {
      const char* name;
      std::function<void()> seed;
      std::size_t count;
    } seedings[] = {
        {"random", [&] { d.generate_random(4000, true, source); }, 4000},
        {"grid", [&] { d.generate_grid(400, true); }, 400},
        {"hexagonal", [&] { d.generate_hexagonal(20, true); }, 400},
    };
    for (const auto& s : seedings) {
      SCOPED_TRACE(s.name);
      s.seed();
      ASSERT_EQ(d.number_of_vertices(), s.count);
      ASSERT_TRUE(d.is_valid());
      float top = 0, right = 0;
      for (auto p = d.points_begin(); p != d.points_end(); ++p) {
        expect_inside(d, *p);
        top = std::max(top, p->y());
        right = std::max(right, p->x());
      }
      EXPECT_GT(top, 0.9 * h);
      EXPECT_GT(right, 0.9);
      EXPECT_NEAR(total_area(d), h, 1e-4 * h);
    }
  }
}

// The grid's own triangulation and one built point by point cover the
// rectangle alike.
TEST(Rectangle, GridTriangulatedDirectlyIsDelaunay)
{
  Diagram direct, inserted;
  for (Diagram* d : {&direct, &inserted})
    d->set_domain(rectangle(1.7));
  direct.generate_grid(36, true);
  inserted.insert(direct.points_begin(), direct.points_end());
  ASSERT_TRUE(direct.is_valid());
  EXPECT_EQ(direct.number_of_faces(), inserted.number_of_faces());
  EXPECT_NEAR(total_area(direct), 1.7, 1e-5);
  EXPECT_FLOAT_EQ(direct.energy(), inserted.energy());
}

// The square's clipping, of height H: sides, containment and crossings.
TEST(Rectangle, BoundaryOfHeight)
{
  typedef Diagram::Ray Ray;
  typedef Diagram::Vector Vector;
  EXPECT_TRUE(Diagram::in_domain(Point(0.5f, 1.5f), 2));
  EXPECT_FALSE(Diagram::in_domain(Point(0.5f, 1.5f)));
  EXPECT_FALSE(Diagram::in_domain(Point(0.5f, 0.6f), 0.5f));
  Point p;
  int side = -1;
  ASSERT_TRUE(Diagram::first_boundary_point(Ray(Point(0.5f, 1), Vector(0, 1)), p, side, 2));
  EXPECT_EQ(p, Point(0.5f, 2));
  EXPECT_EQ(side, 2);
  std::vector<Point> points;
  std::vector<int> sides;
  EXPECT_TRUE(Diagram::all_boundary_points(Diagram::Segment(Point(0.5f, -1), Point(0.5f, 3)),
                                           points, sides, 2));
  EXPECT_EQ(points, (std::vector<Point>{Point(0.5f, 0), Point(0.5f, 2)}));
  EXPECT_EQ(sides, (std::vector<int>{0, 2}));
}

// Generators above a lowered top land on it; wrapped ones from a torus stay.
TEST(Rectangle, ChangingToItProjectsOntoIt)
{
  Diagram d;
  d.set_domain(rectangle(2));
  fill(d, {Point(0.2f, 0.3f), Point(0.7f, 1.9f), Point(0.4f, 1.2f)});
  d.set_domain(rectangle(0.5));
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    expect_inside(d, *p);
  EXPECT_EQ(d.nearest_vertex(Point(0.7f, 0.5f))->point(), Point(0.7f, 0.5f));
  EXPECT_EQ(d.nearest_vertex(Point(0.4f, 0.5f))->point(), Point(0.4f, 0.5f));
}

// A picture of the rectangle's shape covers it whole: no floor of white
// margins, so no generator is drawn where the picture is white.
TEST(Rectangle, PictureOfItsShapeLeavesNoMargins)
{
  Luminance_image image{30, 60, std::vector<float>(30 * 60, 1.f)};
  for (std::size_t row = 10; row < 50; ++row)
    for (std::size_t column = 5; column < 25; ++column)
      image.values[row * 30 + column] = 0;  // a dark block amid white
  Diagram d;
  d.set_domain(rectangle(2));
  d.set_density(std::make_shared<Density>(image, 2));
  const Placed_density& placed = *d.density_placement();
  EXPECT_DOUBLE_EQ(placed.pixel(), 1.0 / 30);
  EXPECT_NEAR(placed.origin().x, 0, 1e-12);
  EXPECT_NEAR(placed.origin().y, 0, 1e-12);
  Random_source source = Random_source::started_from(9);
  d.generate_random(3000, true, source);
  std::size_t in_block = 0;
  for (auto p = d.points_begin(); p != d.points_end(); ++p) {
    expect_inside(d, *p);
    in_block += 5.0 / 30 <= p->x() && p->x() <= 25.0 / 30 && 10.0 / 30 <= p->y() &&
                p->y() <= 50.0 / 30;
  }
  // rho is 1 + floor on the block and the floor elsewhere: all but a few
  // hundredths of the mass is the block's.
  EXPECT_GT(double(in_block) / d.number_of_vertices(), 0.95);
}

}  // namespace
