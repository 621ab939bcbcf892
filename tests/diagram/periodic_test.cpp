#include "tests/diagram/small_diagrams.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const double hexagonal_energy = 5 / (18 * std::sqrt(3.0));
// A lattice of equilateral triangles with k points to a row has rows sqrt(3) / (2k) apart, so k
// rows fill exactly this height on a width of 1.
const double hexagonal_height = std::sqrt(3.0) / 2;

Domain periodic(double height) { return Domain{Domain::periodic, height}; }

// The domain is set before the points go in, so that insertion itself has to wrap them into the
// period.
Diagram periodic_diagram(double height, const std::vector<Point>& generators)
{
  Diagram d;
  d.set_domain(periodic(height));
  d.insert(generators.begin(), generators.end());
  return d;
}

// Should equal the height of the domain, the width being 1. A missing cell makes the sum too
// small, one counted twice too large.
double total_area(const Diagram& d)
{
  double area = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    area += d.cell_moments(v).area;
  return area;
}

// Each face around a generator gives one corner of its cell, so counting faces counts sides, as
// long as no two neighbouring circumcentres coincide.
std::size_t sides(const Diagram& d, Diagram::Vertex_handle v)
{
  return std::size_t(CGAL::circulator_size(d.incident_faces(v)));
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: the calling test
// carries on after a failure here.
void expect_generators_in_period(const Diagram& d)
{
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    ASSERT_TRUE(in_period(d.domain(), *p)) << *p;
}

// A cell and its measures computed on their own, in double, from the
// Delaunay triangulation of the generators and their eight neighbouring
// copies: the cell of a generator in the middle period.
struct Reference_cell {
  // second is the integral of |x - g|^2 over the cell, g being its generator, without any factor
  // for the number of generators or the height.
  double area = 0, second = 0;
};

std::map<std::pair<float, float>, Reference_cell> cells_from_nine_copies(
    const std::vector<Point>& generators, double height)
{
  typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
  CGAL::Delaunay_triangulation_2<K> t;
  for (const Point& p : generators)
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j)
        t.insert(K::Point_2(p.x() + i, p.y() + j * height));
  std::map<std::pair<float, float>, Reference_cell> cells;
  for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v) {
    const K::Point_2 g = v->point();
    // The period is half open, so of the nine copies of a generator just the one in the middle is
    // kept and no cell is entered twice.
    if (g.x() < 0 || g.x() >= 1 || g.y() < 0 || g.y() >= height)
      continue;
    std::vector<K::Point_2> corners;
    // None of these faces is infinite: the generator's own copies to the left, right, above and
    // below surround it, so it lies inside the convex hull and each circumcentre exists.
    auto f = t.incident_faces(v), first = f;
    do
      corners.push_back(t.circumcenter(f));
    while (++f != first);
    Reference_cell cell;
    for (std::size_t k = 0; k < corners.size(); ++k) {
      // Triangle (g, a, b): area and integral of |x - g|^2 over it.
      const K::Vector_2 a = corners[k] - g, b = corners[(k + 1) % corners.size()] - g;
      const double area = (a.x() * b.y() - a.y() * b.x()) / 2;
      cell.area += area;
      // For a unit square about g, the triangle with a = (0.5, -0.5) and b = (0.5, 0.5) has area
      // 1/4 and a * b = 0, which gives 1/24; the four triangles together give the known 1/6.
      cell.second += area * (a * a + b * b + a * b) / 6;
    }
    cells[{float(g.x()), float(g.y())}] = cell;
  }
  return cells;
}

std::vector<Point> random_points(std::size_t n, double height, unsigned seed)
{
  Random_source source;
  source.seed(seed);
  Diagram d;
  d.set_domain(periodic(height));
  d.generate_random(unsigned(n), true, source);
  return std::vector<Point>(d.points_begin(), d.points_end());
}

// Every cell of d against its reference cell, by area.
void expect_cells_of_nine_copies(const Diagram& d)
{
  const std::vector<Point> points(d.points_begin(), d.points_end());
  const auto reference = cells_from_nine_copies(points, d.domain().height);
  ASSERT_EQ(d.number_of_vertices(), reference.size());
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    EXPECT_NEAR(d.cell_moments(v).area, reference.at({v->point().x(), v->point().y()}).area, 1e-6)
        << v->point();
}

// The generators nearest the left side, nearest first.
std::vector<Point> nearest_the_left_side(const Diagram& d, std::size_t count)
{
  std::vector<Point> points(d.points_begin(), d.points_end());
  std::partial_sort(points.begin(), points.begin() + std::ptrdiff_t(count), points.end(),
                    [](const Point& a, const Point& b) { return a.x() < b.x(); });
  points.resize(count);
  return points;
}

}  // namespace

// Regular hexagons of area H / n have second moment 5 / (18 sqrt 3) (H/n)^2,
// squares of area a have a^2 / 6: n E / H^2 gives those constants.
TEST(PeriodicDomain, LatticesHaveTheirExactEnergyAreaAndSides)
{
  // Rows are shifted by half a spacing in turn, so they join up across the top only when their
  // number is even, as it is for each k here.
  for (unsigned k : {2u, 8u, 40u}) {
    Diagram d;
    d.set_domain(periodic(hexagonal_height));
    d.generate_hexagonal(k, true);
    ASSERT_EQ(d.number_of_vertices(), k * k);
    EXPECT_NEAR(d.energy(), hexagonal_energy, 1e-6) << k;
    EXPECT_NEAR(total_area(d), hexagonal_height, 1e-5) << k;
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
      ASSERT_EQ(sides(d, v), 6u) << k << ": " << v->point();
  }
  const struct {
    double height;
    unsigned columns, rows;
  } squares[] = {{1, 1, 1}, {1, 7, 7}, {0.5, 8, 4}, {2, 3, 6}, {0.25, 12, 3}};
  // In each case 1 / columns equals height / rows, which makes the cells square: 8 x 4 on height
  // 0.5 has side 1/8. Sides are not counted, because the corners of a square lattice are
  // co-circular and the diagonals may fall either way.
  for (const auto& c : squares) {
    std::vector<Point> points;
    for (unsigned i = 0; i < c.columns; ++i)
      for (unsigned j = 0; j < c.rows; ++j)
        points.emplace_back(float((i + 0.5) / c.columns), float((j + 0.5) * c.height / c.rows));
    const Diagram d = periodic_diagram(c.height, points);
    EXPECT_NEAR(d.energy(), 1.0 / 6, 1e-6) << c.columns << " x " << c.rows;
    EXPECT_NEAR(total_area(d), c.height, 1e-5) << c.columns << " x " << c.rows;
  }
}

TEST(PeriodicDomain, CellsMatchThoseOfNineCopies)
{
  const struct {
    // With very few generators, or a flat or tall period, cells border on copies of their own
    // generator; a single generator has no other neighbours.
    std::size_t n;
    double height;
  } cases[] = {{1, 1}, {2, 0.25}, {3, 4}, {7, 0.8}, {60, hexagonal_height}, {500, 1.7}};
  for (const auto& c : cases) {
    const std::vector<Point> points = random_points(c.n, c.height, unsigned(c.n));
    const auto reference = cells_from_nine_copies(points, c.height);
    const Diagram d = periodic_diagram(c.height, points);
    ASSERT_TRUE(d.is_valid());
    // Checked before the loop, since reference.at() throws for a generator it does not hold.
    ASSERT_EQ(d.number_of_vertices(), reference.size());
    double second = 0;
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
      const Reference_cell& r = reference.at({v->point().x(), v->point().y()});
      const auto m = d.cell_moments(v);
      EXPECT_NEAR(m.area, r.area, 1e-6 * c.height) << c.n << " generators: " << v->point();
      second += r.second;
    }
    const double n = double(c.n);
    // The reference sums plain second moments, so the scaling of energy() is applied here: times
    // n, over the squared area of the period.
    EXPECT_NEAR(d.energy(), n * second / (c.height * c.height), 1e-5) << c.n << " generators";
  }
}

// Across each side and each corner, by insertion and by a step's move.
TEST(PeriodicDomain, PointsLeavingThePeriodComeBackAcrossTheOppositeSide)
{
  const float h = 0.5f;
  // The last case lies exactly on the corner (1, 0.5) and must become (0, 0), as the upper ends do
  // not belong to the period.
  const struct {
    float x, y, wrapped_x, wrapped_y;
  } cases[] = {
      {1.25f, 0.2f, 0.25f, 0.2f},   {-0.25f, 0.2f, 0.75f, 0.2f}, {0.4f, 0.55f, 0.4f, 0.05f},
      {0.4f, -0.05f, 0.4f, 0.45f},  {1.1f, 0.6f, 0.1f, 0.1f},    {-0.1f, -0.1f, 0.9f, 0.4f},
      {1.0f, 0.5f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    Diagram d = periodic_diagram(h, {Point(0.5f, 0.25f), Point(0.3f, 0.15f), Point(0.8f, 0.4f)});
    const Point p = d.insert(Point(c.x, c.y))->point();
    EXPECT_NEAR(p.x(), c.wrapped_x, 1e-6) << c.x << ", " << c.y;
    EXPECT_NEAR(p.y(), c.wrapped_y, 1e-6) << c.x << ", " << c.y;
    EXPECT_EQ(d.number_of_vertices(), 4u);

    std::vector<Point> targets(d.points_begin(), d.points_end()), before;
    // The shift is a whole number of periods: for (1.1, 0.6) it is (1, 0.5). Every generator thus
    // leaves the period and must come back to where it was, up to rounding, so neither the count
    // nor the area may change.
    for (Point& t : targets)
      t = Point(t.x() + (c.x - c.wrapped_x), t.y() + (c.y - c.wrapped_y));
    d.move_generators(targets, before);
    expect_generators_in_period(d);
    EXPECT_EQ(d.number_of_vertices(), 4u) << c.x << ", " << c.y;
    EXPECT_NEAR(total_area(d), h, 1e-6);
    ASSERT_TRUE(d.is_valid());
  }
}

// Every step wraps some generators across the sides and moves copies in and
// out of the band; no cell may go missing or count twice. Most steps are
// shown complete by how far they moved alone; the cells are compared with
// those of nine copies now and then.
TEST(PeriodicDomain, AreasAddUpAfterEveryStepOfALongRun)
{
  Random_source source;
  source.seed(3);
  Diagram d;
  d.set_domain(periodic(0.6));
  d.generate_random(400, true, source);
  double energy = d.energy();
  for (int step = 0; step < 150; ++step) {
    // A push across the sides now and then, as a drag or a wild step would.
    if (step % 25 == 0) {
      std::vector<Point> targets(d.points_begin(), d.points_end()), before;
      for (Point& t : targets)
        t = Point(t.x() + 0.37f, t.y() - 0.29f);
      d.move_generators(targets, before);
      energy = d.energy();
    }
    d.lloyd();
    ASSERT_EQ(d.number_of_vertices(), 400u) << step;
    ASSERT_NEAR(total_area(d), 0.6, 1e-5) << step;
    expect_generators_in_period(d);
    EXPECT_LE(d.energy(), energy + 1e-9) << step;
    energy = d.energy();
    if (step % 25 == 24)
      expect_cells_of_nine_copies(d);
  }
  ASSERT_TRUE(d.is_valid());
  EXPECT_LT(d.energy(), 0.163);
}

// Copies move with their originals through a step, unless the step does not
// go as planned: where targets meet, vertices merge, and the copies are
// placed afresh.
TEST(PeriodicDomain, StepsThatMergeVerticesEndWithCompleteCells)
{
  const struct {
    const char* name;
    bool generators_merge;
  } cases[] = {
      // ... and so do their copies
      {"two generators sent to one point", true},
      // A leaving copy stays where it was during the step: the copy of the
      // generator that takes its original's place meets it there.
      {"a generator takes the place of one leaving the side", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t n = 400;
    Diagram d = periodic_diagram(1, random_points(n, 1, 5));
    d.lloyd();
    const std::vector<Point> side = nearest_the_left_side(d, 2);
    std::vector<Point> targets(d.points_begin(), d.points_end()), before;
    for (Point& t : targets)
      if (t == side[0])
        t = c.generators_merge ? side[1] : Point(0.5012f, 0.4987f);
      else if (t == side[1] && !c.generators_merge)
        t = side[0];
    d.move_generators(targets, before);
    ASSERT_TRUE(d.is_valid());
    expect_generators_in_period(d);
    EXPECT_EQ(d.number_of_vertices(), c.generators_merge ? n - 1 : n);
    expect_cells_of_nine_copies(d);
    d.lloyd();
    ASSERT_TRUE(d.is_valid());
    EXPECT_NEAR(total_area(d), 1, 1e-5);
  }
}

// Generators pulled together astride a side leave a ring of empty circles
// far wider than the band of a relaxed diagram, reaching across the side.
TEST(PeriodicDomain, CirclesThatOutgrowTheBandWidenIt)
{
  Diagram d = periodic_diagram(1, random_points(400, 1, 11));
  for (int step = 0; step < 20; ++step)
    d.lloyd();
  const double cx = 0.05, cy = 0.5;
  std::vector<Point> targets(d.points_begin(), d.points_end()), before;
  for (Point& t : targets) {
    const Offset o = offset(d.domain(), t.x() - cx, t.y() - cy);
    if (o.x * o.x + o.y * o.y < 0.3 * 0.3)
      t = confined_point<Point>(d.domain(), cx + 0.1 * o.x, cy + 0.1 * o.y);
  }
  d.move_generators(targets, before);
  ASSERT_TRUE(d.is_valid());
  expect_cells_of_nine_copies(d);
  EXPECT_NEAR(total_area(d), 1, 1e-5);
}

// A copy's halo holds vertices of its own triangulation, not the original's.
TEST(PeriodicDomain, ACopiedDiagramStepsApartFromItsOriginal)
{
  Diagram d = periodic_diagram(0.7, random_points(300, 0.7, 9));
  d.lloyd();
  const std::vector<Point> original = generators_in_order(d);
  Diagram copy(d);
  copy.lloyd();
  EXPECT_EQ(generators_in_order(d), original);
  ASSERT_TRUE(d.is_valid());
  d.lloyd();
  EXPECT_EQ(generators_in_order(copy), generators_in_order(d));
  for (int step = 0; step < 3; ++step)
    copy.lloyd();
  ASSERT_TRUE(copy.is_valid());
  expect_cells_of_nine_copies(copy);
}

TEST(PeriodicDomain, SwitchingDomainsKeepsTheGeneratorsInside)
{
  Diagram d;
  d.generate_grid(100, true);
  d.set_domain(periodic(0.5));
  EXPECT_EQ(d.number_of_vertices(), 100u);  // the rows above the period wrap onto those below
  expect_generators_in_period(d);
  EXPECT_NEAR(total_area(d), 0.5, 1e-6);
  d.set_domain(periodic(3));
  Random_source source;
  source.seed(5);
  d.generate_random(50, true, source);
  d.set_domain(Domain());
  EXPECT_EQ(d.number_of_vertices(), 50u);
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    EXPECT_TRUE(Diagram::in_domain(*p)) << *p;
  EXPECT_EQ(d.number_of_vertices(), std::size_t(std::distance(d.finite_vertices_begin(),
                                                              d.finite_vertices_end())));
}
