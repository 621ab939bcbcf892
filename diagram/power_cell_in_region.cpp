/*
 * Integrates over the part of a convex cell that lies in a polygon domain, and along the part of
 * one side that does. The area integrals list the oriented stretches bounding that part, then
 * moments_over sums a signed triangle for each. The side integral splits its segment at the
 * region's edges and keeps the stretches whose middle is inside.
 */
#include "diagram/power_cell_in_region.h"

#include "diagram/density_along.h"
#include "diagram/region_cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Xy {
  double px, py;
  double x() const { return px; }
  double y() const { return py; }
};

// The moments about g of the part that the oriented stretches bound.
Moments_about moments_over(const std::vector<Cut_piece>& pieces, const Placed_density* density,
                           const Xy& g)
{
  Moments_about about;
  for (const Cut_piece& piece : pieces) {
    const Xy a{piece.a.x, piece.a.y}, b{piece.b.x, piece.b.y};
    // A stretch that runs clockwise as seen from g counts negative, so holes are subtracted and g
    // may lie outside the part: from (0,0), the stretch (1,0) to (0,1) has area 1/2, its reverse
    // -1/2.
    const Moments_about m = signed_moments_about(g, a, b);
    if (!density || m.area == 0) {
      about += m;
      continue;
    }
    // The density's moments of a triangle are unsigned: the stretch's
    // orientation gives their sign.
    const double sign = m.area > 0 ? 1 : -1;
    const Moments_about w = density->moments(std::array<Xy, 3>{g, a, b}, g, g);
    about += Moments_about{sign * w.area, sign * w.first_x, sign * w.first_y, sign * w.second};
  }
  return about;
}

}  // namespace

Moments_about moments_in_region(const Polygon_region& region, const Placed_density* density,
                                const Power_cell& cell, double gx, double gy)
{
  if (cell.empty())
    return Moments_about();
  std::vector<Outline_point> corners;
  corners.reserve(cell.corners.size());
  for (const Power_cell::Corner& c : cell.corners)
    corners.push_back({c.x, c.y});
  // The bounding box gives a quick sufficient test: a cell inside the region whose box is not
  // merely takes the longer path below.
  double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Outline_point& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  std::vector<Cut_piece> pieces;
  // Most cells lie wholly inside, bounded by their own sides alone.
  if (region.box_inside(x0, y0, x1, y1))
    for (std::size_t k = 0; k < corners.size(); ++k)
      pieces.push_back({corners[k], corners[(k + 1) % corners.size()]});
  else
    cut_by_region(region, corners, pieces);
  return moments_over(pieces, density, Xy{gx, gy});
}

// The segment a + t (b - a) crosses the region's boundary at some t in
// (0, 1); between two crossings it lies wholly inside or outside, as its
// middle there does.
double mass_along_in_region(const Polygon_region& region, const Placed_density* density,
                            const Power_cell::Corner& a, const Power_cell::Corner& b)
{
  const double dx = b.x - a.x, dy = b.y - a.y;
  std::vector<std::uint32_t> near;
  region.edges_near(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                    std::max(a.y, b.y), near);
  std::vector<double> at{0, 1};
  for (std::uint32_t k : near) {
    const Polygon_region::Edge& e = region.edges()[k];
    const double ex = e.bx - e.ax, ey = e.by - e.ay;
    const double across = dx * ey - dy * ex;
    if (across == 0)
      continue;
    // Solves a + t d = e.a + s (e.b - e.a) by cross products. For a = (0,0), b = (2,0) and the
    // edge (1,-1) to (1,1), across is 4 and both t and s are 1/2.
    const double t = ((e.ax - a.x) * ey - (e.ay - a.y) * ex) / across;
    const double s = ((e.ax - a.x) * dy - (e.ay - a.y) * dx) / across;
    // The ends 0 and 1 are already listed, so t is strict. s includes its ends, lest a crossing at
    // a vertex be lost; the equal t its two edges may give makes an empty stretch, skipped below.
    if (0 < t && t < 1 && 0 <= s && s <= 1)
      at.push_back(t);
  }
  std::sort(at.begin(), at.end());
  double mass = 0;
  for (std::size_t k = 0; k + 1 < at.size(); ++k) {
    const double middle = (at[k] + at[k + 1]) / 2;
    if (at[k + 1] == at[k] || !region.contains(a.x + middle * dx, a.y + middle * dy))
      continue;
    const Pixel_point p{a.x + at[k] * dx, a.y + at[k] * dy};
    const Pixel_point q{a.x + at[k + 1] * dx, a.y + at[k + 1] * dy};
    mass += density ? density_along(*density, p, q) : std::hypot(q.x - p.x, q.y - p.y);
  }
  return mass;
}

double region_mass(const Polygon_region& region, const Placed_density* density)
{
  if (!density)
    return region.area();
  const double h = region.height();
  std::vector<Cut_piece> pieces;
  // The rectangle holds the whole region, so the cut is the region itself. Only the area is read,
  // which does not depend on the reference point.
  cut_by_region(region, {{0, 0}, {1, 0}, {1, h}, {0, h}}, pieces);
  return moments_over(pieces, density, Xy{0, 0}).area;
}
