/*
 * Feeds hand-made and generated rings to checked_outline and looks at what comes back: the turned
 * and thinned polygons, or the message of the Outline_error it throws. Both results pass through
 * one string, which is searched for an expected fragment. A table holds small faulty outlines,
 * while the large tests first see a big outline accepted, then spoil it and expect the faulty
 * place by number. Messages number polygons, holes and corners from 1, against indices from 0 in
 * the code.
 */
#include "diagram/outline_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Counter-clockwise from the lower left, so the right side runs from corner 2 to 3, which the
// expected messages rely on.
Outline_ring square(double x, double y, double side)
{
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// The result begins at the ring's last corner, so the starting corner changes along with the
// direction.
Outline_ring reversed(Outline_ring ring)
{
  return Outline_ring(ring.rbegin(), ring.rend());
}

// Counter-clockwise from (radius, 0), without repeating the first corner at the end.
Outline_ring circle(std::size_t corners, double radius)
{
  Outline_ring ring;
  for (std::size_t i = 0; i < corners; ++i) {
    const double angle = 2 * M_PI * double(i) / double(corners);
    ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return ring;
}

// Catches Outline_error alone: any other exception leaves the helper and fails the running test.
std::string complaint(const Outline& outline)
{
  try {
    checked_outline(outline);
  } catch (const Outline_error& error) {
    return error.what();
  }
  return "accepted";
}

// The fragment may stand anywhere in the message, so a case can leave out the details it does not
// pin down.
testing::AssertionResult refused_with(const Outline& outline, const std::string& fragment)
{
  const std::string said = complaint(outline);
  if (said.find(fragment) != std::string::npos)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "said: " << said;
}

// A square with a square lake holding an island, beside a second square,
// every ring in the orientation opposite to the one it is given.
TEST(OutlineChecks, TurnsShellsCounterClockwiseAndHolesClockwise)
{
  const Outline given{{{reversed(square(0, 0, 10)), {square(2, 2, 6)}},
                       {reversed(square(4, 4, 2)), {}},
                       {reversed(square(20, 0, 1)), {}}}};
  const Outline checked = checked_outline(given);
  ASSERT_EQ(checked.polygons.size(), 3u);
  for (const Outline_polygon& polygon : checked.polygons) {
    EXPECT_GT(twice_signed_area(polygon.shell), 0);
    for (const Outline_ring& hole : polygon.holes)
      EXPECT_LT(twice_signed_area(hole), 0);
  }
  // Turning the hole keeps its first corner: plain reversal of square(2, 2, 6) would begin at (2,
  // 8), not (2, 2).
  EXPECT_EQ(checked.polygons[0].holes[0], (Outline_ring{{2, 2}, {2, 8}, {8, 8}, {8, 2}}));
  // A checked outline must pass through unchanged, starting corners included.
  EXPECT_EQ(checked_outline(checked), checked);
}

// Corners a float step of the extent apart, as maps hold where two
// outlines were joined, are one.
TEST(OutlineChecks, DropsTheClosingCornerAndRepeatedOrNearCorners)
{
  const Outline given{{{{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1}, {0, 0}}, {}}}};
  EXPECT_EQ(checked_outline(given).polygons[0].shell, square(0, 0, 1));
  // With an extent of 1, corners 1e-8 apart merge into the first of them. The last corner is near
  // the first one across the closing edge, so it goes too, and three remain.
  const Outline near{{{{{0, 0}, {1e-8, 0}, {1, 0}, {1, 1}, {1e-8, 1e-8}}, {}}}};
  EXPECT_EQ(checked_outline(near).polygons[0].shell, (Outline_ring{{0, 0}, {1, 0}, {1, 1}}));
}

struct Bad_outline {
  const char* name;
  Outline outline;
  const char* complaint;
};

// These constants must stay above bad_outlines: objects of one source file are initialized in the
// order they are defined, and the table copies their values.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
// The two lobes cancel to a signed area of 0, yet the corners are not on one line: the complaint
// must be the crossing, not the lack of area.
const Outline_ring bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};

// Corner numbers count the ring as given, repeats included: in the second bowtie corner 2 repeats
// corner 1, so the first edge runs from corner 1 to 3. The two size limits are relative. A square
// of side 1 at 1e9 spans about 1e-9 of its coordinates, below 1e-8; an island of side 1e-7 in an
// extent of 5 lies under the merging distance of about 6e-7, so its four corners become one.
const Bad_outline bad_outlines[] = {
    {"empty", Outline{}, "the outline holds no polygon"},
    {"not a number", Outline{{{{{0, 0}, {1, nan}, {0, 1}}, {}}}},
     "polygon 1, shell, corner 2 (1, nan) is not a finite point"},
    {"infinite in a hole", Outline{{{square(0, 0, 9), {square(1, 1, 1), {{2, 2}, {3, 2}, {infinity, 3}}}}}},
     "polygon 1, hole 2, corner 3 (inf, 3) is not a finite point"},
    {"too far out", Outline{{{{{0, 0}, {2e15, 0}, {0, 1}}, {}}}},
     "polygon 1, shell, corner 2 (2e+15, 0) lies beyond 1e+15 of the origin"},
    {"two distinct corners", Outline{{{square(0, 0, 1), {}}, {{{5, 5}, {6, 5}, {5, 5}, {5, 5}}, {}}}},
     "polygon 2, shell has 2 distinct corners, and a ring needs at least 3"},
    {"no area", Outline{{{square(0, 0, 4), {{{1, 1}, {2, 2}, {3, 3}}}}}},
     "polygon 1, hole 1 has no area: all its corners lie on one line"},
    {"bowtie", Outline{{{bowtie, {}}}},
     "polygon 1, shell crosses itself: its edges from corner 1 to 2 and from corner 3 to 4 meet at (0.5, 0.5)"},
    {"bowtie numbered as given", Outline{{{{{0, 0}, {0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}, {}}}},
     "its edges from corner 1 to 3 and from corner 4 to 5 meet at (0.5, 0.5)"},
    {"a corner on an edge", Outline{{{{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, {}}}},
     "polygon 1, shell crosses itself"},
    {"back along itself", Outline{{{{{0, 0}, {4, 0}, {2, 0}, {2, 3}}, {}}}},
     "polygon 1, shell crosses itself"},
    {"hole outside", Outline{{{square(0, 0, 1), {square(2, 2, 1)}}}},
     "polygon 1, hole 1 lies outside its shell"},
    {"hole across its shell", Outline{{{square(0, 0, 2), {square(1, 1, 2)}}}},
     "polygon 1, hole 1 crosses or touches its shell: the edge from corner "},
    {"hole on its shell", Outline{{{square(0, 0, 2), {square(0, 0, 1)}}}},
     "polygon 1, hole 1 crosses or touches its shell"},
    {"hole in a hole", Outline{{{square(0, 0, 10), {square(1, 1, 8), square(2, 2, 1)}}}},
     "polygon 1, hole 2 lies inside hole 1"},
    {"holes across", Outline{{{square(0, 0, 10), {square(1, 1, 2), square(2, 2, 2)}}}},
     "polygon 1, holes 1 and 2 cross or touch"},
    {"polygons across", Outline{{{square(0, 0, 2), {}}, {square(1, 1, 2), {}}}},
     "polygons 1 and 2 overlap or touch"},
    {"polygons side by side", Outline{{{square(0, 0, 1), {}}, {square(1, 0, 1), {}}}},
     "polygons 1 and 2 overlap or touch"},
    {"the same polygon twice", Outline{{{square(0, 0, 1), {}}, {square(0, 0, 1), {}}}},
     "polygons 1 and 2 overlap or touch"},
    {"polygon in a polygon", Outline{{{square(0, 0, 10), {square(1, 1, 2)}}, {square(5, 5, 1), {}}}},
     "polygons 2 and 1 overlap: polygon 2 lies inside polygon 1"},
    {"small far out", Outline{{{square(1e9, 1e9, 1), {}}}},
     "the outline spans only 1 at coordinates as large as 1000000001: it must span at least 1e-08"},
    {"one distinct corner", Outline{{{{{0, 0}, {0, 0}, {0, 0}}, {}}}},
     "polygon 1, shell has 1 distinct corner, and a ring needs at least 3"},
    {"an island too small", Outline{{{square(0, 0, 1), {}}, {square(5, 5, 1e-7), {}}}},
     "polygon 2, shell has 1 corner once corners nearer than 1.19e-07 of the outline's extent 5 are merged"},
};

TEST(OutlineChecks, NameWhatIsWrongAndWhere)
{
  for (const Bad_outline& bad : bad_outlines) {
    // The entry's name is added to a failure, and the loop goes on to the remaining entries.
    SCOPED_TRACE(bad.name);
    EXPECT_TRUE(refused_with(bad.outline, bad.complaint));
  }
}

TEST(OutlineChecks, TakeAnIslandInALakeOfAnotherPolygon)
{
  // The island spans 4 to 5 within the hole from 1 to 9, so it shares no area with the first
  // polygon, unlike the table's polygon in a polygon, which lies beside the hole.
  const Outline lake{{{square(0, 0, 10), {square(1, 1, 8)}}, {square(4, 4, 1), {}}}};
  EXPECT_EQ(complaint(lake), "accepted");
}

// A ring of 10^5 corners is checked in about n log n; one pair of corners
// swapped makes two of its edges cross.
TEST(OutlineChecks, CheckARingOfAHundredThousandCorners)
{
  Outline disk{{{circle(100000, 1000), {circle(50000, 10)}}}};
  const Outline checked = checked_outline(disk);
  // Neighbouring corners are about 0.06 apart, far more than the merging distance for an extent of
  // 2000, so none may be dropped.
  EXPECT_EQ(checked.polygons[0].shell.size(), 100000u);
  EXPECT_LT(twice_signed_area(checked.polygons[0].holes[0]), 0);
  // Indices 70000 and 70001 are corners 70001 and 70002. The edges into the first and out of the
  // second now cross, while the swapped edge between them joins their ends.
  std::swap(disk.polygons[0].shell[70000], disk.polygons[0].shell[70001]);
  EXPECT_TRUE(refused_with(disk, "polygon 1, shell crosses itself: its edges from corner 70000 to "
                                 "70001 and from corner 70002 to 70003"));
}

// Holes by the thousand in a shell of 10^5 corners: each is placed by the
// few edges a ray from it meets, not by all of the shell's.
TEST(OutlineChecks, PlaceTenThousandHolesInALargeShell)
{
  Outline sieve{{{circle(100000, 1000), {}}}};
  // The farthest hole corner, (-500, -500), is about 707 from the centre, well inside the radius
  // of 1000. Hole number 100 i + j + 1 stands at (10 i - 500, 10 j - 500).
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j)
      sieve.polygons[0].holes.push_back(square(10.0 * i - 500, 10.0 * j - 500, 1));
  EXPECT_EQ(checked_outline(sieve).polygons[0].holes.size(), 10000u);
  sieve.polygons[0].holes.push_back(square(2000, 0, 1));
  // Lies in the unit hole at the origin, where i = j = 50, which is hole 5051.
  sieve.polygons[0].holes.push_back(square(0.5, 0.5, 0.25));
  EXPECT_TRUE(refused_with(sieve, "polygon 1, hole 10001 lies outside its shell"));
  // With hole 10001 outside the shell gone, the nested hole moves up from 10002 to take its
  // number.
  sieve.polygons[0].holes.erase(sieve.polygons[0].holes.begin() + 10000);
  EXPECT_TRUE(refused_with(sieve, "polygon 1, hole 10001 lies inside hole 5051"));
}

// Spikes whose edges' boxes all overlap one another: the checks sweep
// instead of testing pairs, and still name what is wrong.
Outline_ring star(std::size_t spikes)
{
  Outline_ring ring;
  for (std::size_t i = 0; i < 2 * spikes; ++i) {
    // Even corners are tips at radius 1, odd ones notches at radius 0.5; the first tip is exactly
    // (1, 0).
    const double angle = M_PI * double(i) / double(spikes), radius = i % 2 ? 0.5 : 1;
    ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return ring;
}

TEST(OutlineChecks, SweepAStarOfTwentyThousandSpikes)
{
  const Outline_ring spikes = star(20000);
  EXPECT_EQ(complaint(Outline{{{spikes, {}}}}), "accepted");
  Outline_ring crossed = spikes;
  // Swaps two neighbouring tips around the notch between them. The fragment stops at "corner 10",
  // leaving open which of the edges near corner 1000 are named.
  std::swap(crossed[1000], crossed[1002]);
  EXPECT_TRUE(refused_with(Outline{{{crossed, {}}}}, "polygon 1, shell crosses itself: its edges from corner 10"));
  // Shares just the tip (1, 0) with the star: a single common point is enough to refuse two
  // polygons.
  const Outline_polygon touching{{spikes[0], {2, -1}, {2, 1}}, {}};
  EXPECT_TRUE(refused_with(Outline{{{spikes, {}}, touching}},
                           "unary_union does): the edge from corner 1 to 2 of polygon 1, shell and "
                           "the edge from corner 1 to 2 of polygon 2, shell meet at (1, 0)"));
  Outline_ring pierced = spikes;
  // The first notch gives way to a vertical edge from (0.75, 0) to (0.75, 0.1), which cuts through
  // several hundred neighbouring spikes.
  pierced[1] = {0.75, 0};
  pierced.insert(pierced.begin() + 2, Outline_point{0.75, 0.1});
  EXPECT_TRUE(refused_with(Outline{{{pierced, {}}}}, "polygon 1, shell crosses itself"));
  // Both stand clear of the star, which remains polygon 1. The tip of leaning, its corner 2, meets
  // the wall's vertical right side at (10, 1), midway along the edge and at no corner of the wall.
  const Outline_polygon wall{square(8, 0, 2), {}}, leaning{{{11, 1}, {10, 1}, {11, 0}}, {}};
  EXPECT_TRUE(refused_with(Outline{{{spikes, {}}, wall, leaning}},
                           "polygons 2 and 3 overlap or touch (neighbours that share a border are one "
                           "domain once united, as shapely's unary_union does): the edge from corner 2 to "
                           "3 of polygon 2, shell and the edge from corner 1 to 2 of polygon 3, shell meet "
                           "at (10, 1)"));
}

}  // namespace
