/*
 * Checks how rays and segments meet the sides of the closed unit square, through tables of inputs
 * and expected results. In the expected values side 0 is y = 0, side 1 is x = 1 and side 3 is x =
 * 0. One function reports a single side, the other appends its crossings to the caller's vectors.
 */
#include "tests/diagram/check_diagram.h"

typedef Diagram::Ray Ray;
typedef Diagram::Segment Segment;
typedef Diagram::Vector Vector;

TEST(InDomain, IsTheClosedSquare)
{
  const struct { Point p; bool inside; } cases[] = {
      {{0, 0}, true},           {{1, 1}, true},          {{0, 0.5f}, true},
      {{-0.0001f, 0.5f}, false}, {{0.5f, 1.0001f}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Diagram::in_domain(c.p), c.inside) << c.p;
}

// The ray from (-1, 0.5) meets x = 0 before x = 1, yet side 1 is expected because 1 comes before
// 3. Along y = 0 the ray overlaps side 0 instead of crossing it at one point, so side 1 is the
// answer there too.
TEST(FirstBoundaryPoint, ReportsTheFirstSideInOrderNotTheNearestCrossing)
{
  const struct {
    const char* name;
    Ray ray;
    Point point;
    int side;
  } cases[] = {
      {"towards +x", Ray(Point(0.5f, 0.5f), Vector(1, 0)), Point(1, 0.5f), 1},
      {"towards -y", Ray(Point(0.5f, 0.5f), Vector(0, -1)), Point(0.5f, 0), 0},
      {"through a corner", Ray(Point(0.5f, 0.5f), Point(1, 1)), Point(1, 1), 1},
      {"enters left, leaves right", Ray(Point(-1, 0.5f), Vector(1, 0)), Point(1, 0.5f), 1},
      {"along the bottom side", Ray(Point(0.2f, 0), Vector(1, 0)), Point(1, 0), 1},
      {"from the bottom side inwards", Ray(Point(0.3f, 0), Vector(0, 1)), Point(0.3f, 0), 0},
      {"from below, upwards", Ray(Point(0.5f, -2), Vector(0, 1)), Point(0.5f, 0), 0},
  };
  for (const auto& c : cases) {
    Point p;
    int side = -1;
    EXPECT_TRUE(Diagram::first_boundary_point(c.ray, p, side)) << c.name;
    EXPECT_EQ(p, c.point) << c.name;
    EXPECT_EQ(side, c.side) << c.name;
  }
}

TEST(FirstBoundaryPoint, MissLeavesThePointAndReportsTheLastSide)
{
  const Point untouched(7, 7);
  const struct { const char* name; Segment segment; } cases[] = {
      {"strictly inside", Segment(Point(0.2f, 0.2f), Point(0.8f, 0.8f))},
      {"entirely outside", Segment(Point(2, 2), Point(3, 5))},
  };
  for (const auto& c : cases) {
    Point p = untouched;
    int side = -1;
    EXPECT_FALSE(Diagram::first_boundary_point(c.segment, p, side)) << c.name;
    EXPECT_EQ(p, untouched) << c.name;
    // Side 3 is also what a real hit on x = 0 gives, so only the return value tells a miss from a
    // hit.
    EXPECT_EQ(side, 3) << c.name;
  }
  Point p = untouched;
  int side = -1;
  EXPECT_FALSE(Diagram::first_boundary_point(Ray(Point(2, 2), Vector(1, 0)), p, side));
  EXPECT_EQ(side, 3);
}

TEST(AllBoundaryPoints, AppendsEveryCrossingInSideOrder)
{
  const struct {
    const char* name;
    Segment segment;
    // True takes two points: the touching segment appends (0.5, 0) and still yields false, while
    // the corner (1, 0) is appended once for each of its two sides.
    bool result;
    std::vector<Point> points;
    std::vector<int> sides;
  } cases[] = {
      {"across", Segment(Point(-0.5f, 0.5f), Point(1.5f, 0.5f)), true,
       {Point(1, 0.5f), Point(0, 0.5f)}, {1, 3}},
      {"through a corner", Segment(Point(0.5f, -0.5f), Point(1.5f, 0.5f)), true,
       {Point(1, 0), Point(1, 0)}, {0, 1}},
      {"touching one side", Segment(Point(0.5f, -0.5f), Point(0.5f, 0)), false,
       {Point(0.5f, 0)}, {0}},
      {"inside", Segment(Point(0.2f, 0.2f), Point(0.8f, 0.8f)), false, {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<Point> points;
    std::vector<int> sides;
    EXPECT_EQ(Diagram::all_boundary_points(c.segment, points, sides), c.result) << c.name;
    EXPECT_EQ(points, c.points) << c.name;
    EXPECT_EQ(sides, c.sides) << c.name;
  }
}

TEST(AllBoundaryPoints, CountsWhatTheVectorsHeldBefore)
{
  std::vector<Point> points = {Point(9, 9)};
  std::vector<int> sides = {2};
  // With empty vectors this same segment gave false; the point already held brings the size to 2
  // and the result to true.
  EXPECT_TRUE(Diagram::all_boundary_points(Segment(Point(0.5f, -0.5f), Point(0.5f, 0)), points,
                                           sides));
  EXPECT_EQ(points.size(), 2u);
}
