#include "diagram/outline_checks.h"

#include "diagram/edge_sweep.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>
#include <CGAL/box_intersection_d.h>
#include <CGAL/intersections.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Exact predicates on the user's doubles: whether two edges meet is
// decided for the numbers as written, not after rounding.
typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef K::Point_2 Point;
typedef K::Segment_2 Segment;

std::string number_text(double value)
{
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A bound or a size, to three digits.
std::string rounded_text(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

std::string point_text(const Point& p)
{
  return "(" + number_text(p.x()) + ", " + number_text(p.y()) + ")";
}

// One ring while it is checked, with the numbers its corners had as given.
struct Ring {
  std::size_t polygon = 0;  // from 1
  std::size_t hole = 0;     // from 1; 0 for the shell
  std::vector<Point> corners;
  std::vector<std::size_t> numbers;

  std::size_t size() const { return corners.size(); }
  const Point& corner(std::size_t i) const { return corners[i % size()]; }
  Segment edge(std::size_t i) const { return Segment(corner(i), corner(i + 1)); }
  bool is_shell() const { return hole == 0; }

  std::string place() const
  {
    return "polygon " + std::to_string(polygon) +
           (is_shell() ? ", shell" : ", hole " + std::to_string(hole));
  }
  std::string edge_text(std::size_t i) const
  {
    return "from corner " + std::to_string(numbers[i]) + " to " +
           std::to_string(numbers[(i + 1) % size()]);
  }
  [[noreturn]] void fail(const std::string& why) const
  {
    throw Outline_error(place() + why, polygon);
  }
};

void check_coordinates(const Outline_point& p, const Ring& ring, std::size_t number)
{
  const std::string place = ", corner " + std::to_string(number) + " " + point_text(Point(p.x, p.y));
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    ring.fail(place + " is not a finite point");
  if (std::max(std::abs(p.x), std::abs(p.y)) > largest_outline_coordinate)
    ring.fail(place + " lies beyond " + number_text(largest_outline_coordinate) +
              " of the origin, farther than a diagram's moments can reach");
}

// Drops every corner closer than `nearest` to the corner kept before it,
// or than the first corner when it closes the ring.
void merge_corners(Ring& ring, double nearest)
{
  const auto near = [&](const Point& p, const Point& q) {
    return p == q || CGAL::squared_distance(p, q) < nearest * nearest;
  };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (kept == 0 || !near(ring.corners[kept - 1], ring.corners[i])) {
      ring.corners[kept] = ring.corners[i];
      ring.numbers[kept++] = ring.numbers[i];
    }
  while (kept > 1 && near(ring.corners[kept - 1], ring.corners[0]))
    --kept;
  ring.corners.resize(kept);
  ring.numbers.resize(kept);
}

// Refused when fewer than three corners are left, or they all lie on one
// line; `which` and `after` say which corners count.
void check_corners_left(const Ring& ring, const std::string& which, const std::string& after = "")
{
  if (ring.size() < 3)
    ring.fail(" has " + std::to_string(ring.size()) + " " + which +
              (ring.size() == 1 ? "corner" : "corners") + after + ", and a ring needs at least 3");
  const bool flat = std::all_of(ring.corners.begin(), ring.corners.end(), [&](const Point& p) {
    return CGAL::collinear(ring.corners[0], ring.corners[1], p);
  });
  if (flat)
    ring.fail(" has no area: all its corners lie on one line");
}

// The ring as given, every corner checked and numbered, without a
// repeated closing corner or repeated consecutive corners.
Ring ring_of(const Outline_ring& given, std::size_t polygon, std::size_t hole)
{
  Ring ring{polygon, hole, {}, {}};
  for (std::size_t i = 0; i < given.size(); ++i) {
    check_coordinates(given[i], ring, i + 1);
    ring.corners.emplace_back(given[i].x, given[i].y);
    ring.numbers.push_back(i + 1);
  }
  merge_corners(ring, 0);
  check_corners_left(ring, "distinct ");
  return ring;
}

std::vector<Ring> rings_of(const Outline& outline)
{
  if (outline.empty())
    throw Outline_error("the outline holds no polygon");
  std::vector<Ring> rings;
  for (std::size_t k = 0; k < outline.polygons.size(); ++k) {
    const Outline_polygon& polygon = outline.polygons[k];
    rings.push_back(ring_of(polygon.shell, k + 1, 0));
    for (std::size_t j = 0; j < polygon.holes.size(); ++j)
      rings.push_back(ring_of(polygon.holes[j], k + 1, j + 1));
  }
  return rings;
}

CGAL::Bbox_2 bounding_box(const Ring& ring)
{
  return CGAL::bbox_2(ring.corners.begin(), ring.corners.end());
}

// The larger side of the bounding box of every corner, refused when too
// small for where it lies.
double extent_of(const std::vector<Ring>& rings)
{
  CGAL::Bbox_2 box;
  for (const Ring& ring : rings)
    box += bounding_box(ring);
  const double extent = std::max(box.xmax() - box.xmin(), box.ymax() - box.ymin());
  const double largest = std::max({std::abs(box.xmin()), std::abs(box.xmax()),
                                   std::abs(box.ymin()), std::abs(box.ymax())});
  if (extent < least_outline_extent * largest)
    throw Outline_error("the outline spans only " + number_text(extent) +
                        " at coordinates as large as " + number_text(largest) +
                        ": it must span at least " + number_text(least_outline_extent) +
                        " of its largest coordinate for doubles to tell its corners apart");
  return extent;
}

// Corners a float site could not tell apart at the outline's scale are
// one: maps and drawings hold such edges by the dozen, left over where two
// outlines were joined, and they would be edges of cells too short for any
// float to show.
void merge_near_corners(std::vector<Ring>& rings, double extent)
{
  const double nearest = nearest_outline_corners * extent;
  for (Ring& ring : rings) {
    merge_corners(ring, nearest);
    check_corners_left(ring, "", " once corners nearer than " + rounded_text(nearest_outline_corners) +
                                     " of the outline's extent " + rounded_text(extent) + " are merged");
  }
}

Point meeting_point(const Segment& a, const Segment& b)
{
  const auto meeting = CGAL::intersection(a, b);
  if (const Point* p = boost::get<Point>(&*meeting))
    return *p;
  return boost::get<Segment>(&*meeting)->source();
}

std::string meeting_text(const Ring& r, std::size_t i, const Ring& s, std::size_t j)
{
  const std::string where = " meet at " + point_text(meeting_point(r.edge(i), s.edge(j)));
  if (&r == &s)
    return r.place() + " crosses itself: its edges " + r.edge_text(i) + " and " +
           s.edge_text(j) + where;
  std::string headline;
  if (r.polygon != s.polygon)
    headline = "polygons " + std::to_string(r.polygon) + " and " + std::to_string(s.polygon) +
               " overlap or touch (neighbours that share a border are one domain once united, "
               "as shapely's unary_union does)";
  else if (r.is_shell())
    headline = s.place() + " crosses or touches its shell";
  else
    headline = "polygon " + std::to_string(r.polygon) + ", holes " + std::to_string(r.hole) +
               " and " + std::to_string(s.hole) + " cross or touch";
  return headline + ": the edge " + r.edge_text(i) + " of " + r.place() + " and the edge " +
         s.edge_text(j) + " of " + s.place() + where;
}

struct Edge_of_ring {
  std::size_t ring, edge;
};
typedef CGAL::Box_intersection_d::Box_with_info_d<double, 2, Edge_of_ring> Edge_box;

// Named in the order of the outline, whichever way they were found.
[[noreturn]] void fail_meeting(const std::vector<Ring>& rings, Edge_of_ring e, Edge_of_ring f)
{
  if (std::tie(f.ring, f.edge) < std::tie(e.ring, e.edge))
    std::swap(e, f);
  throw Outline_error(meeting_text(rings[e.ring], e.edge, rings[f.ring], f.edge), rings[e.ring].polygon);
}

bool adjacent(std::size_t i, std::size_t j, std::size_t n)
{
  return (i + 1) % n == j || (j + 1) % n == i;
}

// Two consecutive edges meet at their common corner; they meet elsewhere
// only when the second runs back along the first.
void check_turn(const Ring& ring, std::size_t i, std::size_t j)
{
  const std::size_t first = (i + 1) % ring.size() == j ? i : j;
  const Point &a = ring.corner(first), &b = ring.corner(first + 1), &c = ring.corner(first + 2);
  if (CGAL::collinear(a, b, c) && !CGAL::collinear_are_ordered_along_line(a, b, c))
    ring.fail(" crosses itself: its edges " + ring.edge_text(first) + " and " +
              ring.edge_text((first + 1) % ring.size()) + " run back along each other from " +
              point_text(b));
}

// Rings that share a corner meet there, though no edge crosses another.
void check_shared_corners(const std::vector<Ring>& rings)
{
  std::vector<Edge_of_ring> corners;
  for (std::size_t r = 0; r < rings.size(); ++r)
    for (std::size_t i = 0; i < rings[r].size(); ++i)
      corners.push_back({r, i});
  const auto at = [&](const Edge_of_ring& c) { return rings[c.ring].corner(c.edge); };
  std::sort(corners.begin(), corners.end(), [&](const Edge_of_ring& a, const Edge_of_ring& b) {
    return at(a) < at(b) || (at(a) == at(b) && std::tie(a.ring, a.edge) < std::tie(b.ring, b.edge));
  });
  for (std::size_t k = 1; k < corners.size(); ++k)
    if (at(corners[k - 1]) == at(corners[k]))
      fail_meeting(rings, corners[k - 1], corners[k]);
}

// What the sweep needs, for outlines whose edges' boxes meet too often.
void check_crossings_by_sweep(const std::vector<Ring>& rings, const std::vector<Edge_box>& boxes)
{
  check_shared_corners(rings);
  for (const Ring& ring : rings)
    for (std::size_t i = 0; i < ring.size(); ++i)
      check_turn(ring, i, (i + 1) % ring.size());
  std::vector<Outline_edge> edges;
  std::vector<Edge_of_ring> which;
  for (const Edge_box& box : boxes) {
    const Ring& ring = rings[box.info().ring];
    const Point &a = ring.corner(box.info().edge), &b = ring.corner(box.info().edge + 1);
    edges.push_back({{a.x(), a.y()}, {b.x(), b.y()}});
    which.push_back(box.info());
  }
  if (const auto met = meeting_edges(edges))
    fail_meeting(rings, which[met->first], which[met->second]);
}

std::vector<Edge_box> edge_boxes(const std::vector<Ring>& rings)
{
  std::vector<Edge_box> boxes;
  for (std::size_t r = 0; r < rings.size(); ++r)
    for (std::size_t i = 0; i < rings[r].size(); ++i)
      boxes.emplace_back(rings[r].edge(i).bbox(), Edge_of_ring{r, i});
  return boxes;
}

struct Too_many_pairs {};

// Every pair of edges whose boxes meet, found by CGAL's box intersection in
// O(n log n) plus the pairs, is tested exactly; in a well-formed outline
// only consecutive edges of a ring meet, at their common corner. Where the
// pairs grow far beyond the edges, the sweep takes over.
void check_crossings(const std::vector<Ring>& rings, std::vector<Edge_box> boxes)
{
  const std::size_t most_pairs = 16 * boxes.size() + 4096;
  std::size_t pairs = 0;
  try {
    CGAL::box_self_intersection_d(boxes.begin(), boxes.end(), [&](const Edge_box& a, const Edge_box& b) {
      if (++pairs > most_pairs)
        throw Too_many_pairs();  // the only way out of CGAL's callback loop
      const Edge_of_ring e = a.info(), f = b.info();
      const Ring &r = rings[e.ring], &s = rings[f.ring];
      if (e.ring == f.ring && adjacent(e.edge, f.edge, r.size()))
        check_turn(r, e.edge, f.edge);
      else if (CGAL::do_intersect(r.edge(e.edge), s.edge(f.edge)))
        fail_meeting(rings, e, f);
    });
  } catch (const Too_many_pairs&) {
    check_crossings_by_sweep(rings, boxes);
  }
}

// Whether the ray from p to the right crosses the edge from a to b, ends
// above p counting and ends on its line not: each crossing then counts
// once, even through a corner.
bool ray_crosses(const Point& p, const Point& a, const Point& b)
{
  if ((a.y() > p.y()) == (b.y() > p.y()))
    return false;
  const Point &low = a.y() < b.y() ? a : b, &high = a.y() < b.y() ? b : a;
  return CGAL::orientation(low, high, p) == CGAL::LEFT_TURN;
}

// For every ring, the rings whose inside holds its first corner. With no
// two rings meeting, a ring lies wholly inside or wholly outside another,
// so one corner tells: by the parity of the other ring's edges that a ray
// from it crosses. Only rings whose boxes hold the corner are candidates,
// and a ray runs only to the end of its candidate's box, meeting there
// only the edges whose boxes it passes through; so islands and lakes by
// the thousand cost about as much as their edges.
std::vector<std::vector<std::size_t>> rings_around(const std::vector<Ring>& rings,
                                                   const std::vector<Edge_box>& edges)
{
  // Boxes that are no edge: a ring's first corner, a ring's bounding box,
  // or a ray, whose `ring` is then the candidate it tests.
  const std::size_t no_edge = std::size_t(-1);
  std::vector<CGAL::Bbox_2> bounds;
  std::vector<Edge_box> firsts, ring_boxes;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    bounds.push_back(bounding_box(rings[r]));
    firsts.emplace_back(rings[r].corners[0].bbox(), Edge_of_ring{r, no_edge});
    ring_boxes.emplace_back(bounds[r], Edge_of_ring{r, no_edge});
  }
  std::vector<std::pair<std::size_t, std::size_t>> candidates;  // (ring, ring that may hold it)
  CGAL::box_intersection_d(firsts.begin(), firsts.end(), ring_boxes.begin(), ring_boxes.end(),
                           [&](const Edge_box& first, const Edge_box& box) {
    if (first.info().ring != box.info().ring)
      candidates.emplace_back(first.info().ring, box.info().ring);
  });
  std::vector<Edge_box> rays;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const Point& p = rings[candidates[k].first].corners[0];
    const double end = bounds[candidates[k].second].xmax();
    rays.emplace_back(CGAL::Bbox_2(p.x(), p.y(), end, p.y()), Edge_of_ring{k, no_edge});
  }
  std::vector<bool> inside(candidates.size(), false);
  std::vector<Edge_box> boxes = edges;  // which CGAL reorders
  CGAL::box_intersection_d(rays.begin(), rays.end(), boxes.begin(), boxes.end(),
                           [&](const Edge_box& ray, const Edge_box& edge) {
    const std::size_t k = ray.info().ring;
    const Ring &r = rings[candidates[k].first], &s = rings[edge.info().ring];
    if (candidates[k].second == edge.info().ring &&
        ray_crosses(r.corners[0], s.corner(edge.info().edge), s.corner(edge.info().edge + 1)))
      inside[k] = !inside[k];
  });
  std::vector<std::vector<std::size_t>> around(rings.size());
  for (std::size_t k = 0; k < candidates.size(); ++k)
    if (inside[k])
      around[candidates[k].first].push_back(candidates[k].second);
  return around;
}

// Each hole inside its own shell and in no other of its holes; no shell
// inside another polygon unless inside one of that polygon's holes.
void check_nesting(const std::vector<Ring>& rings, const std::vector<Edge_box>& edges)
{
  const std::vector<std::vector<std::size_t>> around = rings_around(rings, edges);
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = rings[r];
    const auto holds = [&](auto&& which) {
      return std::any_of(around[r].begin(), around[r].end(),
                         [&](std::size_t s) { return which(rings[s]); });
    };
    if (!ring.is_shell()) {
      if (!holds([&](const Ring& s) { return s.polygon == ring.polygon && s.is_shell(); }))
        ring.fail(" lies outside its shell");
      for (std::size_t s : around[r])
        if (rings[s].polygon == ring.polygon)
          if (!rings[s].is_shell())
            ring.fail(" lies inside hole " + std::to_string(rings[s].hole));
      continue;
    }
    for (std::size_t s : around[r]) {
      const Ring& other = rings[s];
      if (other.is_shell() &&
          !holds([&](const Ring& t) { return t.polygon == other.polygon && !t.is_shell(); }))
        throw Outline_error("polygons " + std::to_string(ring.polygon) + " and " +
                            std::to_string(other.polygon) + " overlap: polygon " +
                            std::to_string(ring.polygon) + " lies inside polygon " +
                            std::to_string(other.polygon),
                            ring.polygon);
    }
  }
}

Outline_ring oriented(const Ring& ring)
{
  Outline_ring corners;
  for (const Point& p : ring.corners)
    corners.push_back({p.x(), p.y()});
  const CGAL::Orientation wanted = ring.is_shell() ? CGAL::COUNTERCLOCKWISE : CGAL::CLOCKWISE;
  if (CGAL::orientation_2(ring.corners.begin(), ring.corners.end(), K()) != wanted)
    std::reverse(corners.begin() + 1, corners.end());  // the first corner stays first
  return corners;
}

}  // namespace

Outline checked_outline(Outline outline)
{
  std::vector<Ring> rings = rings_of(outline);
  merge_near_corners(rings, extent_of(rings));
  const std::vector<Edge_box> edges = edge_boxes(rings);
  check_crossings(rings, edges);
  check_nesting(rings, edges);
  for (const Ring& ring : rings) {
    Outline_polygon& polygon = outline.polygons[ring.polygon - 1];
    (ring.is_shell() ? polygon.shell : polygon.holes[ring.hole - 1]) = oriented(ring);
  }
  return outline;
}
