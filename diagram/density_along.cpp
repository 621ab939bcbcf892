#include "diagram/density_along.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The parameters t in (0, 1) where a + t (b - a) crosses a whole line of
// one coordinate, from s0 to s1.
void crossings(double s0, double s1, std::vector<double>& ts)
{
  const double lo = std::min(s0, s1), hi = std::max(s0, s1);
  for (double k = std::floor(lo) + 1; k < hi; ++k)
    ts.push_back((k - s0) / (s1 - s0));
}

// rho on the pixel that holds p; the floor beyond the picture.
double value_at(const Density& density, const Pixel_point& p)
{
  const double column = std::floor(p.x), row = std::floor(p.y);
  if (column < 0 || row < 0 || column >= double(density.columns()) || row >= double(density.rows()))
    return Density::floor;
  return density.value(std::size_t(row), std::size_t(column));
}

Pixel_point along(const Pixel_point& a, const Pixel_point& b, double t)
{
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The moments of a constant rho on t0 <= t <= t1 of a segment of the given length.
void add_piece(Line_moments& m, double rho, double t0, double t1, double length)
{
  m.zeroth += rho * (t1 - t0) * length;
  m.first += rho * (t1 * t1 - t0 * t0) / 2 * length;
  m.second += rho * (t1 * t1 * t1 - t0 * t0 * t0) / 3 * length;
}

// The moments of a piece t0 <= t <= t1 of a longer segment, from the
// piece's own, whose parameter s runs over [0, 1] where t = t0 + s (t1 - t0).
void add_part(Line_moments& m, const Line_moments& part, double t0, double t1)
{
  const double w = t1 - t0;
  m.zeroth += part.zeroth;
  m.first += t0 * part.zeroth + w * part.first;
  m.second += t0 * t0 * part.zeroth + 2 * t0 * w * part.first + w * w * part.second;
}

Line_moments within_period(const Placed_density& density, const Pixel_point& a, const Pixel_point& b)
{
  const Pixel_point pa = density.to_pixels(a.x, a.y), pb = density.to_pixels(b.x, b.y);
  std::vector<double> ts{0, 1};
  crossings(pa.x, pb.x, ts);
  crossings(pa.y, pb.y, ts);
  std::sort(ts.begin(), ts.end());
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  Line_moments m;
  for (std::size_t k = 1; k < ts.size(); ++k) {
    const double t = (ts[k - 1] + ts[k]) / 2;
    add_piece(m, value_at(density.density(), along(pa, pb, t)), ts[k - 1], ts[k], length);
  }
  return m;
}

}  // namespace

// On the torus the segment is cut where it crosses the period's sides, and
// each piece weighed where it wraps to.
Line_moments density_moments_along(const Placed_density& density, const Pixel_point& a,
                                   const Pixel_point& b)
{
  const Domain& domain = density.domain();
  if (domain.bounded())
    return within_period(density, a, b);
  const double w = domain.width(), h = domain.height;
  std::vector<double> ts{0, 1};
  crossings(a.x / w, b.x / w, ts);
  crossings(a.y / h, b.y / h, ts);
  std::sort(ts.begin(), ts.end());
  Line_moments m;
  for (std::size_t k = 1; k < ts.size(); ++k) {
    const Pixel_point middle = along(a, b, (ts[k - 1] + ts[k]) / 2);
    const double ox = std::floor(middle.x / w) * w, oy = std::floor(middle.y / h) * h;
    const Pixel_point p = along(a, b, ts[k - 1]), q = along(a, b, ts[k]);
    add_part(m, within_period(density, {p.x - ox, p.y - oy}, {q.x - ox, q.y - oy}), ts[k - 1], ts[k]);
  }
  return m;
}
