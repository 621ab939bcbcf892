#include "tests/diagram/small_diagrams.h"

#include <CGAL/Delaunay_triangulation_2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <tuple>

namespace {

typedef CGAL::Delaunay_triangulation_2<Kernel, Tds> Triangulation;
typedef Triangulation::Vertex_handle Vertex_handle;

const Domain torus{Domain::periodic, 0.7};

// Uniform in the period, or, one time in three, within a hair of a side or
// a corner, where a generator has the most copies.
struct Random_places {
  std::mt19937 random{271};

  double uniform(double low, double high)
  {
    return std::uniform_real_distribution<double>(low, high)(random);
  }
  Point anywhere() { return Point(float(uniform(0, 1)), float(uniform(0, torus.height))); }
  Point near_a_side()
  {
    const double x = uniform(0, 0.02), y = uniform(0, 0.02);
    const double corners[][2] = {{x, uniform(0, torus.height)}, {1 - x, uniform(0, torus.height)},
                                 {uniform(0, 1), y}, {uniform(0, 1), torus.height - y},
                                 {x, y}, {1 - x, torus.height - y}};
    const auto& c = corners[std::uniform_int_distribution<int>(0, 5)(random)];
    return confined_point<Point>(torus, c[0], c[1]);
  }
  Point next() { return uniform(0, 3) < 1 ? near_a_side() : anywhere(); }
};

double least_band(const Triangulation& t)
{
  return 2 * std::sqrt(torus.area() / double(t.number_of_vertices()));
}

std::vector<Vertex_handle> generators(const Triangulation& t)
{
  std::vector<Vertex_handle> found;
  for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v)
    if (in_period(torus, v->point()))
      found.push_back(v);
  return found;
}

void place_afresh(Triangulation& t, Halo<Triangulation>& halo)
{
  halo.lift(t, torus);
  halo.place(t, torus, least_band(t));
}

// What a cell reads of the triangulation: the generators and copies, and
// the faces with a generator among their corners, each as its points.
typedef std::array<std::pair<float, float>, 3> Face_points;

struct Cells_view {
  std::vector<std::pair<float, float>> points;
  std::vector<Face_points> faces;
};

bool in_band(const Point& p, double band)
{
  return -band <= p.x() && p.x() < 1 + band && -band <= p.y() && p.y() < torus.height + band;
}

Cells_view cells_view(const Triangulation& t, double band)
{
  Cells_view view;
  for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v)
    if (in_band(v->point(), band))
      view.points.emplace_back(v->point().x(), v->point().y());
  for (auto f = t.finite_faces_begin(); f != t.finite_faces_end(); ++f) {
    Face_points corners;
    bool has_generator = false;
    for (int i = 0; i < 3; ++i) {
      const Point& p = f->vertex(i)->point();
      corners[std::size_t(i)] = {p.x(), p.y()};
      has_generator |= in_period(torus, p);
    }
    if (has_generator) {
      std::sort(corners.begin(), corners.end());
      view.faces.push_back(corners);
    }
  }
  std::sort(view.points.begin(), view.points.end());
  std::sort(view.faces.begin(), view.faces.end());
  return view;
}

// t's halo against one placed in full, in the same band, around the same
// generators in a triangulation of their own: the fence stands beyond the
// band, where no cell reaches, and may differ. The records must also name
// every copy's original, as a step that moves nothing shows: each copy's
// target is then where it stands.
void expect_a_full_placement(const Triangulation& t, Halo<Triangulation>& halo)
{
  ASSERT_TRUE(t.is_valid());
  Triangulation fresh;
  for (const Vertex_handle g : generators(t))
    fresh.insert(g->point());
  Halo<Triangulation> full;
  full.place(fresh, torus, halo.width());
  ASSERT_EQ(full.width(), halo.width()) << "a circle outgrew the band";
  const Cells_view edited = cells_view(t, halo.width()), placed = cells_view(fresh, full.width());
  EXPECT_EQ(edited.points, placed.points);
  EXPECT_EQ(edited.faces, placed.faces);

  std::vector<Point> in_order;
  for (const Vertex_handle g : generators(t))
    in_order.push_back(g->point());
  std::vector<Point> all(t.points_begin(), t.points_end());
  ASSERT_TRUE(halo.plan_step(t, torus, in_order));
  EXPECT_EQ(halo.step_targets(), all);
}

}  // namespace

// Insertions, removals and moves as sources and drags make them, each with
// the copies of its own generator alone, give the copies and the cells of a
// halo placed in full.
TEST(LocalHalo, EditsGiveTheHaloOfAFullPlacement)
{
  Random_places places;
  Triangulation t;
  for (int k = 0; k < 600; ++k)
    t.insert(places.anywhere());
  Halo<Triangulation> halo;
  halo.place(t, torus, least_band(t));
  std::mt19937 random(5);
  int local = 0;
  const int edits = 400;
  for (int edit = 0; edit < edits; ++edit) {
    const std::vector<Vertex_handle> all = generators(t);
    const Vertex_handle chosen =
        all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    if (!halo.edits_locally(t)) {  // a quarter of the generators edited
      place_afresh(t, halo);
      continue;
    }
    bool complete = true;
    if (kind == 0)  // where a generator already is: nothing changes
      complete = halo.insert_generator(t, torus, chosen->point(), {}).second;
    else if (kind == 1)
      complete = halo.insert_generator(t, torus, places.next(), {}).second;
    else if (kind == 2)
      complete = halo.remove_generator(t, torus, chosen);
    else {  // a move: out and in again, across a side maybe
      const Point to = confined_point<Point>(torus, chosen->point().x() + places.uniform(-0.03, 0.03),
                                             chosen->point().y() + places.uniform(-0.03, 0.03));
      complete = halo.remove_generator(t, torus, chosen) &&
                 halo.insert_generator(t, torus, to, {}).second;
    }
    local += complete;
    if (!complete)
      place_afresh(t, halo);
    if (edit % 50 == 49) {
      SCOPED_TRACE("after edit " + std::to_string(edit));
      expect_a_full_placement(t, halo);
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
  EXPECT_GT(local, edits * 3 / 4);

  // A hole astride a side, cleared one generator at a time, leaves circles
  // wider than the band: the halo is placed afresh in a wider one.
  const double band = halo.width();
  for (const Vertex_handle g : generators(t)) {
    const Offset o = offset(torus, g->point().x() - 0.0, g->point().y() - 0.35);
    if (o.x * o.x + o.y * o.y > 0.15 * 0.15)
      continue;
    if (!halo.edits_locally(t))
      place_afresh(t, halo);
    if (!halo.remove_generator(t, torus, g))
      place_afresh(t, halo);
  }
  EXPECT_GT(halo.width(), band);
  expect_a_full_placement(t, halo);
}

// As the window drags, presses beyond the period, and lets sources emit,
// until no generator is left.
TEST(LocalHalo, DiagramEditsKeepEveryCellAndEndEmpty)
{
  Random_source source;
  source.seed(8);
  Diagram d;
  d.set_domain(torus);
  d.generate_random(500, true, source);
  d.lloyd();
  Random_places places;
  const Point sources[] = {Point(0.001f, 0.35f), Point(0.5f, 0.6999f)};
  for (int drag = 0; drag < 200; ++drag) {
    // Now and then a press beyond the period, nearest a copy.
    const Point from =
        drag % 10 == 0 ? Point(-0.002f, float(places.uniform(0, 0.7))) : places.next();
    const Diagram::Vertex_handle v = d.nearest_vertex(from);
    const Point p = confined_point(torus, v->point());
    d.remove(v);
    d.insert(Point(float(p.x() + places.uniform(-0.05, 0.05)),
                   float(p.y() + places.uniform(-0.05, 0.05))));
    if (drag % 20 == 0)
      for (const Point& s : sources)
        d.insert(s);
  }
  ASSERT_TRUE(d.is_valid());
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    ASSERT_TRUE(in_period(torus, *p)) << *p;
  double area = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    area += d.cell_moments(v).area;
  EXPECT_NEAR(area, torus.height, 1e-5);
  d.lloyd();
  ASSERT_TRUE(d.is_valid());

  while (d.number_of_vertices() > 0)
    d.remove(d.finite_vertices_begin());
  EXPECT_EQ(d.dimension(), -1);
  d.insert(Point(0.3f, 0.3f));
  EXPECT_EQ(d.number_of_vertices(), 1u);
}
