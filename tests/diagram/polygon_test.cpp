#include "diagram/relaxation.h"
#include "tests/diagram/small_diagrams.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

const double pi = 3.14159265358979323846;

Outline_ring ring(std::initializer_list<Outline_point> corners) { return Outline_ring(corners); }

Domain polygon(Outline_ring shell, std::vector<Outline_ring> holes = {})
{
  return Domain::polygon_of(Outline{{Outline_polygon{std::move(shell), std::move(holes)}}});
}

// [0,1]^2 without its upper right quarter, in units of twice that.
Domain l_shape() { return polygon(ring({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})); }

// [0,3]^2 without the notch [1,2] x [1,3]: two prongs on a bar.
Domain u_shape()
{
  return polygon(ring({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}));
}

// The islands [0,1]^2 and [2,3] x [0,1].
Domain two_islands()
{
  return Domain::polygon_of(Outline{{Outline_polygon{ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), {}},
                                     Outline_polygon{ring({{2, 0}, {3, 0}, {3, 1}, {2, 1}}), {}}}});
}

// [0,4]^2 around the lake [1,3]^2, given clockwise as a hole may be.
Domain square_with_lake()
{
  return polygon(ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}}),
                 {ring({{1, 1}, {1, 3}, {3, 3}, {3, 1}})});
}

Outline_ring regular_polygon(int corners, double radius, double cx, double cy, double wave = 0)
{
  Outline_ring r;
  for (int k = 0; k < corners; ++k) {
    const double a = 2 * pi * k / corners, rho = radius * (1 + wave * std::sin(12 * a));
    r.push_back({cx + rho * std::cos(a), cy + rho * std::sin(a)});
  }
  return r;
}

void seed_random(Diagram& d, unsigned int n)
{
  Random_source source;
  source.seed(5);
  d.generate_random(n, true, source);
}

Diagram::Vertex_handle generator_at(const Diagram& d, const Point& p)
{
  const auto v = d.nearest_generator(p);
  EXPECT_EQ(v->point(), p);
  return v;
}

double total_area(const Diagram& d)
{
  double area = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    area += d.cell_moments(v).about.area;
  return area;
}

bool all_inside(const Diagram& d)
{
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    if (!d.domain().contains(p->x(), p->y()))
      return false;
  return true;
}

}  // namespace

TEST(PolygonRegion, MapsTheOutlineOntoTheUnitWidthAndBack)
{
  const Domain d = polygon(ring({{10, 20}, {14, 20}, {14, 22}, {10, 22}}));
  EXPECT_EQ(d.kind, Domain::polygon);
  EXPECT_DOUBLE_EQ(d.height, 0.5);
  EXPECT_DOUBLE_EQ(d.area(), 0.5);
  EXPECT_DOUBLE_EQ(d.region->user_area(), 8);
  const Outline_point p = d.region->from_user({12, 21});
  EXPECT_DOUBLE_EQ(p.x, 0.5);
  EXPECT_DOUBLE_EQ(p.y, 0.25);
  EXPECT_EQ(d.region->to_user(p.x, p.y), (Outline_point{12, 21}));
  EXPECT_EQ(d, polygon(ring({{10, 20}, {14, 20}, {14, 22}, {10, 22}})));
  EXPECT_FALSE(d == Domain::rectangle_of(0.5));
  EXPECT_FALSE(d == l_shape());
}

TEST(PolygonRegion, TellsInsideFromOutsideAndTheLake)
{
  const Domain lake = square_with_lake();
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{0.1, 0.1, true}, {0.5, 0.5, false}, {0.26, 0.5, false}, {0.24, 0.5, true},
               {0.9, 0.7, true},  {1.01, 0.5, false}, {-0.01, 0.5, false}};
  for (const Case& c : cases)
    EXPECT_EQ(lake.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
  EXPECT_THROW(polygon(ring({{0, 0}, {1, 1}, {2, 2}})), std::invalid_argument);
}

// Cells worked out by hand, in the diagram's coordinates: the L is
// [0,1]^2 without [0.5,1]^2, the U [0,1]^2 without [1/3,2/3] x [1/3,1],
// the lake's square [0,1]^2 around [0.25,0.75]^2.
TEST(PolygonCells, HaveTheirAreasAndCentroidsByHand)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Domain domain;
    std::vector<Point> generators;
    Point cell;
    double area, x, y, second;
  } cases[] = {
      {"the whole L", l_shape(), {Point(0.25f, 0.25f)}, Point(0.25f, 0.25f),
       0.75, 0.3125 / 0.75, 0.3125 / 0.75, none},
      // The bisector x = 0.5 runs along the L's inner side, through its
      // inner corner.
      {"the L's left half", l_shape(), {Point(0.25f, 0.25f), Point(0.75f, 0.25f)},
       Point(0.25f, 0.25f), 0.5, 0.25, 0.5, none},
      {"the L's right arm", l_shape(), {Point(0.25f, 0.25f), Point(0.75f, 0.25f)},
       Point(0.75f, 0.25f), 0.25, 0.75, 0.25, none},
      {"a generator on the L's side", l_shape(), {Point(0, 0.25f), Point(0.75f, 0.25f)},
       Point(0, 0.25f), 0.375, 0.1875, 0.5, none},
      {"the rest of the L", l_shape(), {Point(0, 0.25f), Point(0.75f, 0.25f)},
       Point(0.75f, 0.25f), 0.375, 0.2421875 / 0.375, 0.125 / 0.375, none},
      {"one cell over two islands", two_islands(), {Point(1 / 6.f, 1 / 6.f)},
       Point(1 / 6.f, 1 / 6.f), 2.0 / 9, 0.5, 1 / 6.0, none},
      {"a cell around the lake", square_with_lake(), {Point(0.5f, 0.125f)}, Point(0.5f, 0.125f),
       0.75, 0.5, 0.5, none},
      {"one about the lake's centre", square_with_lake(), {Point(0.5f, 0.5f)}, Point(0.5f, 0.5f),
       0.75, 0.5, 0.5, 1.0 / 6 - 1.0 / 96},
      // The cell above y = 1/2 and y = x holds the left prong's top and a
      // triangle of the right prong, across the notch: (0.5, 2.25) of area
      // 1.5 and (7/3, 8/3) of area 0.5, thirds of them here.
      {"two pieces across the notch", u_shape(),
       {Point(1 / 6.f, 1 / 6.f), Point(5 / 6.f, 1 / 6.f), Point(1 / 6.f, 5 / 6.f)},
       Point(1 / 6.f, 5 / 6.f), 2.0 / 9, (0.75 + 7 / 6.0) / 6, (3.375 + 4 / 3.0) / 6, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Diagram d;
    d.set_domain(c.domain);
    for (const Point& p : c.generators)
      d.insert(p);
    const auto m = d.cell_moments(generator_at(d, c.cell));
    EXPECT_NEAR(m.about.area, c.area, 1e-7);
    const Point centroid = d.compute_centroid(generator_at(d, c.cell));
    EXPECT_NEAR(centroid.x(), c.x, 1e-6);
    EXPECT_NEAR(centroid.y(), c.y, 1e-6);
    if (!std::isnan(c.second))
      EXPECT_NEAR(m.about.second, c.second, 1e-9);
    EXPECT_NEAR(total_area(d), c.domain.area(), 1e-9);
  }
}

// Bisectors along the lake's sides, through its corners: the cells still
// tile the domain.
TEST(PolygonCells, TileTheDomainWhereCornersLieOnVoronoiEdges)
{
  Diagram d;
  d.set_domain(square_with_lake());
  fill(d, {Point(0.125f, 0.125f), Point(0.375f, 0.125f), Point(0.125f, 0.375f),
           Point(0.875f, 0.875f), Point(0.625f, 0.875f)});
  EXPECT_NEAR(total_area(d), 0.75, 1e-12);
  d.generate_grid(64, true);  // bisectors along all the lake's sides
  EXPECT_EQ(d.number_of_vertices(), 48u);
  EXPECT_NEAR(total_area(d), 0.75, 1e-12);
}

// Under a density of one grey, the cells weigh in proportion to their
// areas and keep their centroids, however the boundary cuts them.
TEST(PolygonCells, WeighedByAnEvenDensityKeepTheirCentroids)
{
  Diagram d;
  d.set_domain(u_shape());
  seed_random(d, 300);
  const std::vector<Point> uniform = d.cell_centroids();
  const std::vector<float> grey(64 * 64, 0.5f);
  d.set_density(std::make_shared<const Density>(Luminance_image{64, 64, grey}, 1.0));
  const std::vector<Point> weighed = d.cell_centroids();
  ASSERT_EQ(weighed.size(), uniform.size());
  for (std::size_t i = 0; i < uniform.size(); ++i) {
    EXPECT_NEAR(weighed[i].x(), uniform[i].x(), 1e-5);
    EXPECT_NEAR(weighed[i].y(), uniform[i].y(), 1e-5);
  }
}

TEST(PolygonSeeding, PutsEveryGeneratorInside)
{
  Diagram d;
  d.set_domain(square_with_lake());
  seed_random(d, 5000);
  EXPECT_EQ(d.number_of_vertices(), 5000u);
  EXPECT_TRUE(all_inside(d));
  d.generate_grid(400, true);
  EXPECT_EQ(d.number_of_vertices(), 400u * 3 / 4);
  EXPECT_TRUE(all_inside(d));
}

// The disk and the L relaxed: every generator stays inside, the cells tile
// the domain, and the quasi-Newton method goes downhill all the way.
TEST(PolygonRelaxation, ConvergesInsideTheDiskAndTheL)
{
  const Domain disk = polygon(regular_polygon(1024, 1, 0, 0));
  for (const Domain& domain : {disk, l_shape()}) {
    Diagram d;
    d.set_domain(domain);
    seed_random(d, 2000);
    for (int step = 0; step < 20; ++step)
      d.lloyd(nullptr, 1.5);
    EXPECT_TRUE(all_inside(d));
    Run_description run;
    run.domain = domain;
    run.method = Relaxation_method::quasi_newton;
    run.tolerance = 1e-4;
    run.most_steps = 3000;
    double last = d.energy();
    bool downhill = true, inside = true;
    const Relaxation_report report = relax_until(d, run, [&] {
      downhill = downhill && d.energy() <= last;
      inside = inside && all_inside(d);
      last = d.energy();
      return true;
    });
    EXPECT_TRUE(report.converged);
    EXPECT_TRUE(downhill);
    EXPECT_TRUE(inside);
    EXPECT_EQ(d.number_of_vertices(), 2000u);
    EXPECT_NEAR(total_area(d), domain.area(), 1e-9 * domain.area());
    // Near the hexagonal arrangement's 5 / (18 sqrt 3) = 0.1604, above it
    // for the boundary's cells.
    EXPECT_GT(d.energy(), 0.1603);
    EXPECT_LT(d.energy(), 0.17);
  }
}

// A centroid across a hole or outside a non-convex domain moves its
// generator to the domain's nearest point instead.
TEST(PolygonRelaxation, BringsCentroidsOutsideBackIntoTheDomain)
{
  Diagram d;
  d.set_domain(square_with_lake());
  d.insert(Point(0.5f, 0.1f));
  d.insert(Point(0.5f, 0.9f));
  d.insert(Point(0.1f, 0.5f));
  for (int step = 0; step < 5; ++step) {
    d.lloyd();
    EXPECT_TRUE(all_inside(d));
  }
  EXPECT_EQ(d.number_of_vertices(), 3u);
}

// What a writer reads of a cell, in the user's coordinates: the U's cell
// across the notch in two pieces, the lake's square as one with a hole.
TEST(PolygonCells, GiveTheirPiecesInTheUsersCoordinates)
{
  Diagram u;
  u.set_domain(u_shape());
  fill(u, {Point(1 / 6.f, 1 / 6.f), Point(5 / 6.f, 1 / 6.f), Point(1 / 6.f, 5 / 6.f)});
  const Cell_pieces across = u.cell_pieces(generator_at(u, Point(1 / 6.f, 5 / 6.f)));
  ASSERT_EQ(across.pieces.size(), 2u);
  EXPECT_NEAR(across.area, 2, 1e-6);
  EXPECT_NEAR(across.mass, across.area, 1e-12);
  EXPECT_EQ(across.sides, 4u + 3u);
  for (const Outline_polygon& piece : across.pieces) {
    EXPECT_TRUE(piece.holes.empty());
    EXPECT_GT(twice_signed_area(piece.shell), 0);
  }

  Diagram lake;
  lake.set_domain(square_with_lake());
  lake.insert(Point(0.5f, 0.125f));
  const Cell_pieces around = lake.cell_pieces(generator_at(lake, Point(0.5f, 0.125f)));
  ASSERT_EQ(around.pieces.size(), 1u);
  ASSERT_EQ(around.pieces[0].holes.size(), 1u);
  EXPECT_LT(twice_signed_area(around.pieces[0].holes[0]), 0);
  EXPECT_NEAR(around.area, 12, 1e-6);
  EXPECT_EQ(around.sides, 8u);
  for (const Outline_point& p : around.pieces[0].shell)
    EXPECT_TRUE((p.x == 0 || p.x == 4) && (p.y == 0 || p.y == 4)) << p.x << ", " << p.y;
}

// An outline of a hundred thousand corners, a wavy disk, steps as any
// other: its cells still tile it.
TEST(PolygonRelaxation, StepsInAnOutlineOfAHundredThousandCorners)
{
  const Domain wavy = polygon(regular_polygon(100000, 1, 0, 0, 0.05));
  Diagram d;
  d.set_domain(wavy);
  seed_random(d, 20000);
  for (int step = 0; step < 3; ++step)
    d.lloyd();
  EXPECT_EQ(d.number_of_vertices(), 20000u);
  EXPECT_TRUE(all_inside(d));
  EXPECT_NEAR(total_area(d), wavy.area(), 1e-9 * wavy.area());
}

// The unit square given as an outline is the unit square: its cells, cut
// along the sides by the outline rather than by the rectangle, have the
// same centroids and energy, uniform or under an uneven density.
TEST(PolygonCells, OfTheSquareAsAnOutlineAreTheSquares)
{
  Luminance_image picture{40, 30, {}};
  for (std::size_t i = 0; i < 40 * 30; ++i)
    picture.values.push_back(float((i * 7919) % 101) / 100);
  const auto density = std::make_shared<const Density>(picture, 2.0);
  for (const bool weighed : {false, true}) {
    SCOPED_TRACE(weighed ? "weighed" : "uniform");
    Diagram square, outlined;
    outlined.set_domain(polygon(ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}})));
    for (Diagram* d : {&square, &outlined}) {
      if (weighed)
        d->set_density(density);
      seed_random(*d, 500);
    }
    ASSERT_EQ(generators_in_order(square), generators_in_order(outlined));
    const std::vector<Point> expected = square.cell_centroids(), centroids = outlined.cell_centroids();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(centroids[i].x(), expected[i].x(), 1e-6);
      EXPECT_NEAR(centroids[i].y(), expected[i].y(), 1e-6);
    }
    EXPECT_NEAR(outlined.energy(), square.energy(), 1e-9 * square.energy());
  }
}

// A sliver that hardly any draw in its rectangle hits, a two-thousandth of
// it, is seeded all the same, the last generators at its nearest points.
TEST(PolygonSeeding, FillsASliverTheDrawsMiss)
{
  Diagram d;
  d.set_domain(polygon(ring({{0, 0}, {1, 1}, {0, 1e-3}})));
  seed_random(d, 50);
  EXPECT_GT(d.number_of_vertices(), 0u);
  EXPECT_TRUE(all_inside(d));
}

// Three generators around a ring of radii 1 and 0.9 have sectors of it as
// cells, whose centroids, at 0.79 from the centre, lie in the lake: each
// generator goes to the nearest point of the ring instead, on the lake's
// shore in its centroid's direction.
TEST(PolygonRelaxation, MovesAGeneratorWhoseCentroidFallsInALakeToTheShore)
{
  Diagram d;
  d.set_domain(polygon(regular_polygon(1024, 1, 0, 0), {regular_polygon(1024, 0.9, 0, 0)}));
  const double shore = 0.45, centre = 0.5;  // in the diagram's units, the ring spanning [0,1]
  for (const double degrees : {90.0, 210.0, 330.0}) {
    const double a = degrees * pi / 180 + 0.01;
    d.insert(Point(float(centre + 0.475 * std::cos(a)), float(centre + 0.475 * std::sin(a))));
  }
  const std::vector<Point> centroids = d.cell_centroids();
  for (const Point& c : centroids)
    ASSERT_LT(std::hypot(c.x() - centre, c.y() - centre), shore);
  d.lloyd();
  EXPECT_TRUE(all_inside(d));
  for (const Point& c : centroids) {
    const Point g = d.nearest_generator(c)->point();
    EXPECT_NEAR(std::hypot(g.x() - centre, g.y() - centre), shore, 1e-5);
    const double turn = std::atan2(g.y() - centre, g.x() - centre) -
                        std::atan2(c.y() - centre, c.x() - centre);
    EXPECT_NEAR(std::remainder(turn, 2 * pi), 0, 1e-3);
  }
}
