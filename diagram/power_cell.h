#ifndef PLENKO_POWER_CELL_H
#define PLENKO_POWER_CELL_H

#include <cmath>
#include <cstddef>
#include <vector>

// A convex polygon, counter-clockwise, in double, that remembers what
// bounds it: across[k] names the generator on the other side of the edge
// from corners[k] to corners[k + 1] and how far it is, or `no_neighbour`
// for the domain's own boundary. The weights' Newton step needs each
// shared edge by name; on the torus the generator across may be a copy,
// whose distance is not the original's.
struct Power_cell {
  struct Corner {
    double x, y;
  };
  struct Side {
    std::size_t neighbour;
    double distance;
  };
  static constexpr Side no_neighbour{std::size_t(-1), 0};

  std::vector<Corner> corners;
  std::vector<Side> across;

  bool empty() const { return corners.size() < 3; }
};

// The power of x with respect to the weighted point (p, w) is |x - p|^2 - w.
// Keeps the part of the cell where the power of (p, wp) is at most that of
// (q, wq): the half-plane (x - m).(q - p) <= 0 bounded by the radical line,
// which crosses the segment from p to q at m = p + t (q - p) with
// t = 1/2 + (wp - wq) / (2 |q - p|^2). Taken through m, as a midpoint is
// for a bisector, rather than from the line's equation, whose constant
// cancels badly when p and q are close.
inline Power_cell clip_to_lesser_power(const Power_cell& cell, double px, double py, double wp,
                                       double qx, double qy, double wq, std::size_t q_index)
{
  const double nx = qx - px, ny = qy - py;
  const Power_cell::Side cut{q_index, std::sqrt(nx * nx + ny * ny)};
  const double t = 0.5 + (wp - wq) / (2 * (nx * nx + ny * ny));
  const double mx = px + t * nx, my = py + t * ny;
  const auto beyond = [&](const Power_cell::Corner& c) { return (c.x - mx) * nx + (c.y - my) * ny; };

  Power_cell kept;
  const std::size_t n = cell.corners.size();
  kept.corners.reserve(n + 1);
  kept.across.reserve(n + 1);
  const auto keep = [&](const Power_cell::Corner& c, const Power_cell::Side& across) {
    kept.corners.push_back(c);
    kept.across.push_back(across);
  };
  for (std::size_t k = 0; k < n; ++k) {
    const Power_cell::Corner& a = cell.corners[k];
    const Power_cell::Corner& b = cell.corners[(k + 1) % n];
    const double da = beyond(a), db = beyond(b);
    const auto crossing = [&] {
      const double s = da / (da - db);
      return Power_cell::Corner{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
    };
    // From a corner where the polygon leaves the half-plane, the cut line
    // bounds it until it comes back in.
    if (da < 0 && db > 0) {
      keep(a, cell.across[k]);
      keep(crossing(), cut);
    } else if (da <= 0) {
      keep(a, db > 0 ? cut : cell.across[k]);
    } else if (db < 0) {
      keep(crossing(), cell.across[k]);
    }
  }
  if (kept.corners.size() < 3)
    return Power_cell();
  return kept;
}

#endif
