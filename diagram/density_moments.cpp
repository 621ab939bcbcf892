#include "diagram/density_moments.h"

#include <algorithm>
#include <cmath>

// By Green's theorem, the integral of h over a polygon P is the integral of
// H dy around its boundary, for any H with dH/dx = h. Within a row of
// pixels rho depends on x alone, so H is the integral of h along the row,
// and its integral around P needs only the points where the boundary
// crosses a row or a column: between two such points it lies within one
// pixel, where rho is a constant c and H a polynomial in x of degree at most
// three, integrated exactly along the piece. With u = x - g.x
// and v = y - g.y, and K the row's integrals from a fixed column up to the
// pixel's left side, for h = rho, u rho, v rho and (u^2 + v^2) rho:
//
//     H0 = K0 + c (u - u0)              H1 = K1 + c (u^2 - u0^2) / 2
//     v H0                              H2 + v^2 H0,  H2 = K2 + c (u^3 - u0^3) / 3
//
// The cost is the number of pixel sides the boundary crosses. Each row's
// integrals start from the left end of the run that holds g (any start
// gives the same integral around a closed boundary), and all coordinates
// are taken from g, so that no term much larger than the cell's own takes
// part in the sums.

namespace {

// The grid lines one coordinate crosses, strictly between its ends a and b,
// among the lines lo..hi, as parameters t in (0, 1) along the edge.
class Crossings {
public:
  Crossings(double a, double b, double offset, double lo, double hi)
      : a(a), scale(b != a ? 1 / (b - a) : 0), offset(offset)
  {
    if (b > a) {
      line = std::max(std::floor(a + offset) + 1, lo);
      last = std::min(std::ceil(b + offset) - 1, hi);
      step = 1;
    } else if (b < a) {
      line = std::min(std::ceil(a + offset) - 1, hi);
      last = std::max(std::floor(b + offset) + 1, lo);
      step = -1;
    }
  }

  // 2 when there is none left.
  double next() const
  {
    const bool more = step > 0 ? line <= last : step < 0 && line >= last;
    return more ? (line - offset - a) * scale : 2;
  }
  void pass() { line += step; }

private:
  double a, scale, offset;
  double line = 0, last = 0, step = 0;
};

// The pixel a piece of boundary lies in: its value and where the row's
// integrals H stand at the pixel's left side u0. Outside the picture,
// within its rows, the floor continues from the picture's side; above
// and below it, from g's own column.
struct Pixel_piece {
  double c, u0;
  Density::Row_integrals K;
};

class Boundary_integral {
public:
  Boundary_integral(const Density& density, const Pixel_point& g)
      : density(density), g(g),
        first_block(std::size_t(std::clamp(std::floor(g.x / double(Density::block)), 0.0,
                                           double(density.blocks() - 1))))
  {
  }

  void add_edge(const Pixel_point& a, const Pixel_point& b)
  {
    if (a.y == b.y)
      return;  // dy = 0
    Crossings rows(a.y, b.y, g.y, 0, double(density.rows()));
    Crossings columns(a.x, b.x, g.x, 0, double(density.columns()));
    Pixel_point from = a;
    for (;;) {
      const double t = std::min(rows.next(), columns.next());
      const Pixel_point to = t < 1 ? Pixel_point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)} : b;
      add_piece(from, to);
      if (t >= 1)
        return;
      if (rows.next() == t)
        rows.pass();
      if (columns.next() == t)
        columns.pass();
      from = to;
    }
  }

  Moments_about sum;

private:
  Pixel_piece pixel_of(const Pixel_point& middle) const
  {
    const double row = std::floor(middle.y + g.y), column = std::floor(middle.x + g.x);
    if (row < 0 || row >= double(density.rows()))
      return {Density::floor, 0, {0, 0, 0}};
    const std::size_t j = std::size_t(row);
    const double width = double(density.columns());
    if (column < 0)
      return {Density::floor, -g.x, density.row_integrals(j, first_block, 0, g.x)};
    if (column >= width)
      return {Density::floor, width - g.x,
              density.row_integrals(j, first_block, density.columns(), g.x)};
    const std::size_t k = std::size_t(column);
    return {density.value(j, k), column - g.x, density.row_integrals(j, first_block, k, g.x)};
  }

  // p and q relative to g. Along the piece u and v are linear, and the
  // mean of each product of them has a closed form; H0, H1 and H2 are
  // A0 + c u, A1 + c u^2 / 2 and A2 + c u^3 / 3.
  void add_piece(const Pixel_point& p, const Pixel_point& q)
  {
    const double dv = q.y - p.y;
    if (dv == 0)
      return;
    const Pixel_piece pixel = pixel_of({(p.x + q.x) / 2, (p.y + q.y) / 2});
    const double c = pixel.c, u0 = pixel.u0;
    const double a0 = pixel.K.mass - c * u0;
    const double a1 = pixel.K.first - c * u0 * u0 / 2;
    const double a2 = pixel.K.second - c * u0 * u0 * u0 / 3;
    const double up = p.x, uq = q.x, vp = p.y, vq = q.y;
    const double u = (up + uq) / 2, v = (vp + vq) / 2;
    const double uu = (up * up + up * uq + uq * uq) / 3;
    const double uuu = (up + uq) * (up * up + uq * uq) / 4;
    const double vv = (vp * vp + vp * vq + vq * vq) / 3;
    const double uv = (2 * up * vp + up * vq + uq * vp + 2 * uq * vq) / 6;
    const double uvv =
        (up * (3 * vp * vp + 2 * vp * vq + vq * vq) + uq * (vp * vp + 2 * vp * vq + 3 * vq * vq)) / 12;
    sum.area += dv * (a0 + c * u);
    sum.first_x += dv * (a1 + c * uu / 2);
    sum.first_y += dv * (a0 * v + c * uv);
    sum.second += dv * (a2 + c * uuu / 3 + a0 * vv + c * uvv);
  }

  const Density& density;
  const Pixel_point g;
  const std::size_t first_block;
};

}  // namespace

Moments_about density_moments(const Density& density, const Pixel_point* corners, std::size_t n,
                              const Pixel_point& g)
{
  double left = g.x, right = g.x, bottom = g.y, top = g.y;
  for (std::size_t i = 0; i < n; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    bottom = std::min(bottom, corners[i].y);
    top = std::max(top, corners[i].y);
  }
  density.prefetch(bottom, top, left, right);
  Boundary_integral integral(density, g);
  for (std::size_t i = 0; i < n; ++i) {
    const Pixel_point& a = corners[i];
    const Pixel_point& b = corners[(i + 1) % n];
    integral.add_edge({a.x - g.x, a.y - g.y}, {b.x - g.x, b.y - g.y});
  }
  Moments_about m = integral.sum;
  if (m.area < 0) {  // clockwise
    m.area = -m.area;
    m.first_x = -m.first_x;
    m.first_y = -m.first_y;
    m.second = -m.second;
  }
  return m;
}
