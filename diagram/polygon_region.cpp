#include "diagram/polygon_region.h"

#include <CGAL/AABB_segment_primitive.h>
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/Simple_cartesian.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <utility>

// The library's tree of boxes answers nearest-point queries in three
// dimensions; the outline's edges lie in the plane z = 0.
class Polygon_region::Nearest_edges {
  typedef CGAL::Simple_cartesian<double> K;
  typedef std::vector<K::Segment_3>::const_iterator Segment_iterator;
  typedef CGAL::AABB_segment_primitive<K, Segment_iterator> Primitive;
  typedef CGAL::AABB_tree<CGAL::AABB_traits<K, Primitive>> Tree;

public:
  explicit Nearest_edges(const std::vector<Edge>& edges)
  {
    segments.reserve(edges.size());
    for (const Edge& e : edges)
      segments.emplace_back(K::Point_3(e.ax, e.ay, 0), K::Point_3(e.bx, e.by, 0));
    tree.rebuild(segments.begin(), segments.end());
    tree.accelerate_distance_queries();
  }

  // The nearest point of any edge, and which edge it lies on.
  std::pair<Outline_point, std::size_t> nearest(double x, double y) const
  {
    const auto [point, id] = tree.closest_point_and_primitive(K::Point_3(x, y, 0));
    return {{point.x(), point.y()}, std::size_t(id - segments.begin())};
  }

private:
  std::vector<K::Segment_3> segments;
  Tree tree;
};

namespace {

Outline_ring oriented(Outline_ring ring, bool counter_clockwise)
{
  if ((twice_signed_area(ring) > 0) != counter_clockwise)
    std::reverse(ring.begin(), ring.end());
  return ring;
}

// Index pairs (key, value) gathered into rows of a compressed table: the
// values of key k are value[start[k]] .. value[start[k + 1] - 1].
void tabulate(std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs, std::size_t keys,
              std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& value)
{
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  start.assign(keys + 1, 0);
  for (const auto& [key, v] : pairs)
    ++start[key + 1];
  for (std::size_t k = 0; k < keys; ++k)
    start[k + 1] += start[k];
  value.resize(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i)
    value[i] = pairs[i].second;
}

}  // namespace

Polygon_region::Polygon_region(Outline outline) : user_outline(std::move(outline))
{
  double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
  for (const Outline_polygon& polygon : user_outline.polygons)
    for (const Outline_point& p : polygon.shell) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  if (!(left < right && bottom < top))
    throw std::invalid_argument("an outline without area");
  user_origin = {left, bottom};
  user_per_unit = right - left;
  box_height = (top - bottom) / user_per_unit;

  const auto add_ring = [this](const Outline_ring& ring, bool counter_clockwise) {
    const Outline_ring r = oriented(ring, counter_clockwise);
    for (std::size_t i = 0, n = r.size(); i < n; ++i) {
      const Outline_point a = from_user(r[i]), b = from_user(r[(i + 1) % n]);
      if (a == b)
        continue;  // a corner given twice bounds nothing
      region_edges.push_back({a.x, a.y, b.x, b.y});
      region_area += (a.x * b.y - b.x * a.y) / 2;
    }
  };
  for (const Outline_polygon& polygon : user_outline.polygons) {
    add_ring(polygon.shell, true);
    for (const Outline_ring& hole : polygon.holes)
      add_ring(hole, false);
  }
  if (!(region_area > 0))
    throw std::invalid_argument("an outline without area");

  // About 64 grid cells per edge, as fine as a million cells allow: an
  // edge then crosses few cells, and nearly every Voronoi cell of a large
  // diagram lies in cells the outline misses.
  const double most_cells = 1 << 20;
  const double per_unit = std::clamp(std::sqrt(64 * double(region_edges.size()) / box_height), 16.0,
                                     std::sqrt(most_cells / box_height));
  columns = std::max(1, int(std::ceil(per_unit)));
  rows = std::max(1, int(std::ceil(per_unit * box_height)));
  cell_width = 1.0 / columns;
  cell_height = box_height / rows;
  index_edges();
  classify_cells();
  nearest = std::make_unique<Nearest_edges>(region_edges);
}

Polygon_region::~Polygon_region() = default;

Polygon_region::Grid_range Polygon_region::cells_over(double x0, double y0, double x1,
                                                      double y1) const
{
  const auto column = [this](double x) {
    return std::clamp(int(std::floor(x / cell_width)), 0, columns - 1);
  };
  const auto row = [this](double y) {
    return std::clamp(int(std::floor(y / cell_height)), 0, rows - 1);
  };
  return {column(x0), column(x1), row(y0), row(y1)};
}

// Each edge goes into every row whose band it spans and into every cell of
// that band between its ends there, a little widened: a cell too many only
// sends a cell of the diagram the exact way.
void Polygon_region::index_edges()
{
  const double margin = 1e-9;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> in_cell, in_row;
  for (std::uint32_t i = 0; i < region_edges.size(); ++i) {
    const Edge& e = region_edges[i];
    const double low = std::min(e.ay, e.by), high = std::max(e.ay, e.by);
    const Grid_range band = cells_over(0, low - margin, 0, high + margin);
    const auto x_at = [&e](double y) { return e.ax + (y - e.ay) * (e.bx - e.ax) / (e.by - e.ay); };
    for (int r = band.r0; r <= band.r1; ++r) {
      in_row.emplace_back(r, i);
      // The stretch of the edge within the row's band, from side to side.
      double x0 = std::min(e.ax, e.bx), x1 = std::max(e.ax, e.bx);
      if (e.ay != e.by) {
        const double xa = x_at(std::clamp(r * cell_height, low, high));
        const double xb = x_at(std::clamp((r + 1) * cell_height, low, high));
        x0 = std::min(xa, xb);
        x1 = std::max(xa, xb);
      }
      const Grid_range span = cells_over(x0 - margin, 0, x1 + margin, 0);
      for (int c = span.c0; c <= span.c1; ++c)
        in_cell.emplace_back(std::uint32_t(r) * columns + c, i);
    }
  }
  tabulate(in_cell, std::size_t(columns) * rows, cell_start, cell_edge);
  tabulate(in_row, std::size_t(rows), row_start, row_edge);
}

// A cell that no edge crosses lies wholly inside or wholly outside, as its
// centre does: the crossings of the row's middle line to its left, counted
// even or odd.
void Polygon_region::classify_cells()
{
  state.assign(std::size_t(columns) * rows, outside);
  std::vector<double> crossings;
  for (int r = 0; r < rows; ++r) {
    const double y = (r + 0.5) * cell_height;
    crossings.clear();
    for (std::uint32_t k = row_start[r]; k < row_start[r + 1]; ++k) {
      const Edge& e = region_edges[row_edge[k]];
      if ((e.ay > y) != (e.by > y))
        crossings.push_back(e.ax + (y - e.ay) * (e.bx - e.ax) / (e.by - e.ay));
    }
    std::sort(crossings.begin(), crossings.end());
    std::size_t left_of = 0;
    for (int c = 0; c < columns; ++c) {
      const std::size_t i = std::size_t(r) * columns + c;
      const double x = (c + 0.5) * cell_width;
      while (left_of < crossings.size() && crossings[left_of] < x)
        ++left_of;
      if (cell_start[i] != cell_start[i + 1])
        state[i] = crossed;
      else if (left_of % 2 == 1)
        state[i] = inside;
    }
  }
}

// Inside when a ray to the right crosses the outline an odd number of times.
bool Polygon_region::crossing_parity(double x, double y, int row) const
{
  bool odd = false;
  for (std::uint32_t k = row_start[row]; k < row_start[row + 1]; ++k) {
    const Edge& e = region_edges[row_edge[k]];
    if ((e.ay > y) != (e.by > y) && x < e.ax + (y - e.ay) * (e.bx - e.ax) / (e.by - e.ay))
      odd = !odd;
  }
  return odd;
}

bool Polygon_region::contains(double x, double y) const
{
  if (!(0 <= x && x <= 1 && 0 <= y && y <= box_height))
    return false;
  const Grid_range at = cells_over(x, y, x, y);
  const Cell_state s = state[std::size_t(at.r0) * columns + at.c0];
  return s == crossed ? crossing_parity(x, y, at.r0) : s == inside;
}

bool Polygon_region::box_inside(double x0, double y0, double x1, double y1) const
{
  if (!(0 <= x0 && x1 <= 1 && 0 <= y0 && y1 <= box_height))
    return false;
  const Grid_range g = cells_over(x0, y0, x1, y1);
  for (int r = g.r0; r <= g.r1; ++r)
    for (int c = g.c0; c <= g.c1; ++c)
      if (state[std::size_t(r) * columns + c] != inside)
        return false;
  return true;
}

void Polygon_region::edges_near(double x0, double y0, double x1, double y1,
                                std::vector<std::uint32_t>& near) const
{
  near.clear();
  const Grid_range g = cells_over(x0, y0, x1, y1);
  for (int r = g.r0; r <= g.r1; ++r)
    for (int c = g.c0; c <= g.c1; ++c) {
      const std::size_t i = std::size_t(r) * columns + c;
      near.insert(near.end(), cell_edge.begin() + cell_start[i], cell_edge.begin() + cell_start[i + 1]);
    }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
}

// From the nearest boundary point a step to the left of its edge, the
// region's side, and towards the edge's middle, away from a sharp corner;
// the step grows until the point rounded to float lies inside.
Outline_point Polygon_region::nearest_inside(double x, double y) const
{
  const auto [q, i] = nearest->nearest(x, y);
  const Edge& e = region_edges[i];
  const double dx = e.bx - e.ax, dy = e.by - e.ay, length = std::hypot(dx, dy);
  const double mx = (e.ax + e.bx) / 2 - q.x, my = (e.ay + e.by) / 2 - q.y;
  const double to_middle = std::hypot(mx, my);
  double ux = -dy / length, uy = dx / length;
  if (to_middle > 0) {
    ux += mx / to_middle;
    uy += my / to_middle;
  }
  double step = 4 * FLT_EPSILON * std::max(1.0, box_height);
  for (int attempt = 0; attempt < 8; ++attempt, step *= 4) {
    const double px = float(q.x + step * ux), py = float(q.y + step * uy);
    if (contains(px, py))
      return {px, py};
  }
  return q;
}
