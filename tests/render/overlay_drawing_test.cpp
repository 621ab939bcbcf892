/*
 * Checks, on pixels read back from a GL canvas, the red marks drawn over a diagram: rings at the
 * cell centroids and the recorded trajectory points. The first two tests draw the generators in
 * black before the marks, so a mark that relied on the colour or point size in force would fail.
 * Their cases share one canvas, cleared before each, while each case builds its own Diagram. The
 * last test does the opposite and keeps one Diagram across two canvases, because it checks what
 * the diagram carries over from one drawing to the next.
 */
#include "tests/render/diagram_fill.h"
#include "tests/render/gl_canvas.h"
#include "tests/render/shape_checks.h"

#include <functional>
#include <vector>

// A window large enough that the ring of radius 0.005 spans several pixels
// and its hollow centre shows.
const int ring_window = 1024;
const double ring_radius = 0.005;

// A 20-gon outline around the centroid: red on the circle, white inside,
// where the generator's black point sits when the cell is centroidal.
TEST(DrawCentroids, RingsTheCentroidOfEveryCurrentCell)
{
  const struct {
    const char* name;
    std::function<void(Diagram&)> build;
    // Expected ring centres in domain units. For the two strips, generators at x = 0.2 and 0.6
    // have their bisector at 0.4, so the cells span 0 to 0.4 and 0.4 to 1, centred on 0.2 and 0.7.
    std::vector<Point> centroids;
  } cases[] = {
      {"one generator: the centre of the square",
       [](Diagram& d) { fill(d, {{0.3f, 0.6f}}); },
       {{0.5f, 0.5f}}},
      {"two generators: the centres of the two strips",
       [](Diagram& d) { fill(d, {{0.2f, 0.5f}, {0.6f, 0.5f}}); },
       {{0.2f, 0.5f}, {0.7f, 0.5f}}},
      {"2x2 grid: boundary cells, already centroidal",
       [](Diagram& d) { fill(d, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}); },
       {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
      {"3x3 grid: an interior cell among boundary cells, all centroidal",
       [](Diagram& d) {
         const float a = 1.0f / 6, b = 0.5f, c = 5.0f / 6;
         fill(d, {{a, a}, {b, a}, {c, a}, {a, b}, {b, b}, {c, b}, {a, c}, {b, c}, {c, c}});
       },
       {{1.0f / 6, 1.0f / 6}, {0.5f, 1.0f / 6}, {5.0f / 6, 1.0f / 6},
        {1.0f / 6, 0.5f}, {0.5f, 0.5f}, {5.0f / 6, 0.5f},
        {1.0f / 6, 5.0f / 6}, {0.5f, 5.0f / 6}, {5.0f / 6, 5.0f / 6}}},
      {"a generator removed after a Lloyd step: the new cells, not the stored centroids",
       [](Diagram& d) {
         fill(d, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}});
         // The grid is already centroidal, so the step leaves a generator at (0.75, 0.75) for
         // vertex_at to find.
         d.lloyd();
         // The cell of (0.75, 0.25) becomes 0.5 < x < 1, 0 < y < x, of area 3/8 and centroid (7/9,
         // 7/18). Centroids kept from the step would put its ring at (0.75, 0.25).
         d.remove(vertex_at(d, {0.75f, 0.75f}));
       },
       {{0.25f, 0.25f}, {7.0f / 9, 7.0f / 18}, {7.0f / 18, 7.0f / 9}}},
  };
  GlCanvas canvas(ring_window);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram d;
    c.build(d);
    canvas.clear();
    d.draw_generators(3.0f, 0, 0, 0);
    d.draw_centroids(1, 0, 0);
    const Picture picture = canvas.read();
    std::vector<Circle> rings;
    for (const Point& p : c.centroids)
      rings.push_back({p.x(), p.y(), ring_radius});
    expect_circles(picture, red, rings);
    for (const Circle& ring : rings)
      EXPECT_EQ(picture.count_where(red, [&](double px, double py) {
        // The circle is 0.005 * 1024 = 5.12 pixels in radius, so a disc of 3 pixels lies inside
        // the outline with room for rasterisation.
        return std::hypot(px - ring.x * ring_window, py - ring.y * ring_window) < 3;
      }), 0) << "ring at (" << ring.x << ", " << ring.y << ") is not hollow";
    // The rings must not cover the generators. A point on a pixel corner, as 0.25 * 1024 = 256 is,
    // lies 0.71 pixels from the nearest pixel centres, hence the radius of 0.8.
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
      EXPECT_TRUE(picture.has_near(v->point().x(), v->point().y(), black, 0.8)) << v->point();
  }
}

// Recorded points outlive the generators, and their size and colour are
// their own whatever was drawn before.
TEST(DrawTrajectories, EachRecordedPointIsOneRedPixel)
{
  const int n = 200;
  const std::vector<Point> recorded = {pixel_centre(30, 40, n), pixel_centre(100, 100, n),
                                       pixel_centre(170, 20, n)};
  const struct {
    const char* name;
    std::vector<Point> generators;
  } cases[] = {
      {"after a clear, with no generator left", {}},
      {"after generators drawn as black squares", {pixel_centre(60, 150, n)}},
  };
  GlCanvas canvas(n);
  for (const auto& c : cases) {
    Diagram d;
    d.insert(c.generators.begin(), c.generators.end());
    d.trajectory.assign(recorded.begin(), recorded.end());
    canvas.clear();
    d.draw_generators(3.0f, 0, 0, 0);
    d.draw_trajectories();
    const Picture picture = canvas.read();
    // A point size of 3 left by draw_generators would give 9 red pixels a point, 27 instead of 3.
    EXPECT_EQ(picture.count(red), int(recorded.size())) << c.name;
    for (const Point& p : recorded)
      EXPECT_EQ(picture.at(int(p.x() * n), int(p.y() * n)), red) << c.name << " " << p;
  }
}

// The picture of the points is kept between frames: it must follow points
// recorded since, a trajectory that started over, and a window of another
// size.
TEST(DrawTrajectories, FollowsNewPointsAClearAndAnotherWindow)
{
  Diagram d;
  d.trajectory.push_back(pixel_centre(30, 40, 200));
  // Returns the whole picture, not only its red pixels. It holds d by reference, so each call
  // draws the trajectory as it stands then.
  const auto red_after_drawing = [&d](const GlCanvas& canvas) {
    canvas.clear();
    d.draw_trajectories();
    return canvas.read();
  };
  {
    GlCanvas canvas(200);
    EXPECT_EQ(red_after_drawing(canvas).count(red), 1);
    d.trajectory.push_back(pixel_centre(100, 100, 200));
    const Picture grown = red_after_drawing(canvas);
    EXPECT_EQ(grown.count(red), 2);
    EXPECT_EQ(grown.at(100, 100), red);
    const std::vector<Point> other = {pixel_centre(170, 20, 200)};
    // The new trajectory is shorter than the one last drawn, so adding to the kept picture is not
    // enough: the two old points have to go.
    d.trajectory.assign(other.begin(), other.end());
    const Picture afresh = red_after_drawing(canvas);
    EXPECT_EQ(afresh.count(red), 1);
    EXPECT_EQ(afresh.at(170, 20), red);
  }
  GlCanvas larger(300);
  const Picture moved = red_after_drawing(larger);
  EXPECT_EQ(moved.count(red), 1);
  // The point keeps its domain position, not its pixel: 170.5 / 200 * 300 = 255.75 and 20.5 / 200
  // * 300 = 30.75 fall in pixel (255, 30).
  EXPECT_EQ(moved.at(255, 30), red);
}
