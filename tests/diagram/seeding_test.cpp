#include "tests/diagram/check_diagram.h"

#include <set>
#include <utility>

namespace {

std::vector<Point> generators(const Diagram& d)
{
  std::vector<Point> points;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    points.push_back(v->point());
  std::sort(points.begin(), points.end());
  return points;
}

std::set<float> coordinates(const Diagram& d)
{
  std::set<float> values;
  for (const Point& p : generators(d)) {
    values.insert(p.x());
    values.insert(p.y());
  }
  return values;
}

}  // namespace

TEST(RandomSource, FollowsTheClassicGeneratorBitForBit)
{
  Random_source source;
  source.seed(0);
  EXPECT_EQ(source.draw(), 38u);
  EXPECT_EQ(source.draw(), 7719u);
  EXPECT_EQ(source.draw(), 21238u);
}

// A run's generators must depend on its seed alone, whatever diagrams it
// builds before seeding one.
TEST(RandomSource, ANewDiagramLeavesItsNextDrawAlone)
{
  Random_source source = Random_source::started_from(7);
  Random_source copy = source;
  Diagram d;
  EXPECT_EQ(source.draw(), copy.draw());
}

TEST(GenerateRandom, DrawsYThenXFromTheSourceItIsGiven)
{
  Diagram d;
  Random_source source = Random_source::started_from(0);
  d.generate_random(1, true, source);
  ASSERT_EQ(d.number_of_vertices(), 1u);
  const Point p = d.finite_vertices_begin()->point();
  EXPECT_EQ(p, Point(float(21238 / 32767.0), float(7719 / 32767.0)));
}

// The k-th seeding after a seed is the same whatever the seedings before it
// drew, so that the seed and k repeat it; the first goes on from the seed.
TEST(GenerateRandom, EachSeedingFromASeedDrawsItsOwnSequence)
{
  const auto seedings = [](std::initializer_list<unsigned int> counts) {
    Diagram d;
    Random_source source;
    source.seed(7);
    for (unsigned int count : counts)
      d.generate_random(count, true, source);
    EXPECT_EQ(source.seedings_started(), counts.size());
    return generators(d);
  };
  const auto third = seedings({500, 3, 40});
  EXPECT_EQ(third.size(), 40u);
  EXPECT_EQ(seedings({20, 90, 40}), third);
  EXPECT_NE(seedings({20, 40}), third);

  Random_source source;
  Diagram repeated;
  source.seed(7);
  source.skip_to_seeding(3);
  repeated.generate_random(40, true, source);
  EXPECT_EQ(generators(repeated), third);

  Diagram first;
  source.seed(7);
  first.generate_random(500, true, source);
  source.seed(7);
  std::vector<Point> drawn = draw_random_points<Point>(500, source);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(generators(first), drawn);
}

// Whoever asks for n random generators gets n: a draw that repeats an
// earlier one is made up by drawing on, and the first n draws all stay.
TEST(GenerateRandom, DrawsOnUntilEveryGeneratorIsDistinct)
{
  // The generator's period is 2^32 draws but its 15-bit outputs repeat in
  // pairs long before: 40000 pairs out of 2^30 collide with high probability.
  Random_source source;
  source.seed(12345);
  const std::vector<Point> first_draws = draw_random_points<Point>(40000, source);
  ASSERT_LT(std::set<Point>(first_draws.begin(), first_draws.end()).size(), 40000u);

  Diagram d;
  source.seed(12345);
  d.generate_random(40000, true, source);
  EXPECT_EQ(d.number_of_vertices(), 40000u);
  const std::vector<Point> all = generators(d);
  for (const Point& p : first_draws)
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), p)) << p;
  check_diagram(d);

  d.generate_random(40000, false, source);  // added ones that fall on the first are made up too
  EXPECT_EQ(d.number_of_vertices(), 80000u);
}

TEST(Seeding, ZeroCountLeavesTheDiagramAlone)
{
  Diagram d;
  Random_source source;
  fill(d, {Point(0.3f, 0.3f)});
  d.generate_random(0, false, source);
  d.generate_grid(0, false);
  EXPECT_EQ(d.number_of_vertices(), 1u);
  d.generate_random(0, true, source);
  EXPECT_EQ(d.number_of_vertices(), 0u);
  fill(d, {Point(0.3f, 0.3f)});
  d.generate_grid(0, true);
  EXPECT_EQ(d.number_of_vertices(), 0u);
}

TEST(GenerateGrid, KeepsTheLargestSquareAndDropsTheRest)
{
  const struct { unsigned count, generators; } cases[] = {
      {1, 1}, {2, 1}, {3, 1}, {4, 4}, {8, 4}, {9, 9}, {20, 16}, {24, 16}, {25, 25}};
  for (const auto& c : cases) {
    Diagram d;
    d.generate_grid(c.count, true);
    EXPECT_EQ(d.number_of_vertices(), c.generators) << "count " << c.count;
  }
}

TEST(GenerateGrid, AccumulatesCoordinatesInSinglePrecision)
{
  const struct { unsigned count; std::vector<double> values; } cases[] = {
      {1, {0.5}},
      {4, {0.25, 0.75}},
      {20, {0.125, 0.375, 0.625, 0.875}},
      {9, {0.1666666716337204, 0.5, 0.8333333730697632}},
  };
  for (const auto& c : cases) {
    Diagram d;
    d.generate_grid(c.count, true);
    const std::set<float> values = coordinates(d);
    ASSERT_EQ(values.size(), c.values.size()) << "count " << c.count;
    auto expected = c.values.begin();
    for (float value : values)
      EXPECT_EQ(double(value), *expected++) << "count " << c.count;
  }
  Diagram ten;
  ten.generate_grid(100, true);
  EXPECT_EQ(double(*coordinates(ten).rbegin()), 0.9500001072883606);
  EXPECT_NE(*coordinates(ten).rbegin(), 0.95f);
}

TEST(GenerateGrid, CoCircularSquaresGiveAValidTriangulation)
{
  for (unsigned n : {2u, 7u, 30u}) {
    Diagram d;
    d.generate_grid(n * n, true);
    EXPECT_EQ(d.number_of_vertices(), n * n);
    check_diagram(d);
  }
}

TEST(GenerateGrid, HonoursClearFirst)
{
  Diagram d;
  fill(d, {Point(0.01f, 0.01f)});
  d.generate_grid(4, false);
  EXPECT_EQ(d.number_of_vertices(), 5u);
  d.generate_grid(4, true);
  EXPECT_EQ(d.number_of_vertices(), 4u);
}
