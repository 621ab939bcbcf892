#include "diagram/region_cut.h"

#include <algorithm>
#include <cmath>

namespace {

struct Cell_side {
  Outline_point p, q;
  double nx, ny;  // the unit normal into the cell

  double depth(const Outline_point& x) const { return (x.x - p.x) * nx + (x.y - p.y) * ny; }
};

Outline_point along(const Outline_point& a, const Outline_point& b, double t)
{
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The part of edge ab inside the cell, if any, unless it runs within
// `hair` of one of its sides.
bool clip_into(const std::vector<Cell_side>& sides, double hair, const Outline_point& a,
               const Outline_point& b, Cut_piece& piece)
{
  double t0 = 0, t1 = 1;
  for (const Cell_side& s : sides) {
    const double da = s.depth(a), db = s.depth(b);
    if (da < 0 && db < 0)
      return false;
    if (da < 0)
      t0 = std::max(t0, da / (da - db));
    else if (db < 0)
      t1 = std::min(t1, da / (da - db));
    if (!(t0 < t1))
      return false;
  }
  const Outline_point middle = along(a, b, (t0 + t1) / 2);
  for (const Cell_side& s : sides)
    if (s.depth(middle) < hair)
      return false;
  piece = {along(a, b, t0), along(a, b, t1)};
  return true;
}

// Where the region's edge ab crosses the side pq, as a parameter along pq.
bool crossing(const Outline_point& p, const Outline_point& q, const Outline_point& a,
              const Outline_point& b, double& u)
{
  const double rx = q.x - p.x, ry = q.y - p.y, sx = b.x - a.x, sy = b.y - a.y;
  const double den = rx * sy - ry * sx;
  if (den == 0)
    return false;
  const double wx = a.x - p.x, wy = a.y - p.y;
  const double t = (wx * ry - wy * rx) / den;  // along ab
  if (t < 0 || t > 1)
    return false;
  u = (wx * sy - wy * sx) / den;
  return 0 < u && u < 1;
}

}  // namespace

// The region's edges count where they lie inside the cell, and a stretch of
// a cell's side counts where the region holds the point a hair inside its
// middle: an edge of the region that runs along the side within that hair
// is left to the side, which the region's side of it then keeps or drops,
// so that no stretch is counted twice or lost.
void cut_by_region(const Polygon_region& region, const std::vector<Outline_point>& cell,
                   std::vector<Cut_piece>& pieces)
{
  pieces.clear();
  if (cell.size() < 3)
    return;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const Outline_point& c : cell) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  const double hair = 1e-10 * std::hypot(x1 - x0, y1 - y0);
  std::vector<Cell_side> sides;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const Outline_point& p = cell[i];
    const Outline_point& q = cell[(i + 1) % cell.size()];
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    if (length > 0)
      sides.push_back({p, q, -(q.y - p.y) / length, (q.x - p.x) / length});
  }
  std::vector<std::uint32_t> near;
  region.edges_near(x0 - hair, y0 - hair, x1 + hair, y1 + hair, near);
  const auto& edges = region.edges();

  for (const std::uint32_t i : near) {
    const Polygon_region::Edge& e = edges[i];
    Cut_piece piece;
    if (clip_into(sides, hair, {e.ax, e.ay}, {e.bx, e.by}, piece))
      pieces.push_back(piece);
  }

  std::vector<double> stops;
  for (const Cell_side& s : sides) {
    stops.assign({0.0, 1.0});
    for (const std::uint32_t i : near) {
      double u;
      if (crossing(s.p, s.q, {edges[i].ax, edges[i].ay}, {edges[i].bx, edges[i].by}, u))
        stops.push_back(u);
    }
    std::sort(stops.begin(), stops.end());
    for (std::size_t k = 1; k < stops.size(); ++k) {
      if (!(stops[k - 1] < stops[k]))
        continue;
      const Outline_point middle = along(s.p, s.q, (stops[k - 1] + stops[k]) / 2);
      if (region.contains(middle.x + hair * s.nx, middle.y + hair * s.ny))
        pieces.push_back({along(s.p, s.q, stops[k - 1]), along(s.p, s.q, stops[k])});
    }
  }
}
