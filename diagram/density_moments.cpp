#include "diagram/density_moments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
// among the lines lo..hi, as parameters t in (0, 1) along the edge. Which
// of two coordinates crosses a line next is a coin toss to the processor,
// so the walk takes its turns by selection rather than by branches.
class Crossings {
public:
  Crossings(double a, double b, double offset, double lo, double hi)
      : a(a), scale(b != a ? 1 / (b - a) : 0), offset(offset)
  {
    double last = 0;
    if (b > a) {
      line = std::max(std::floor(a + offset) + 1, lo);
      last = std::min(std::ceil(b + offset) - 1, hi);
      step = 1;
    } else if (b < a) {
      line = std::min(std::ceil(a + offset) - 1, hi);
      last = std::max(std::floor(b + offset) + 1, lo);
      step = -1;
    }
    left = std::max(0.0, (last - line) * step + 1);
  }

  // 2 when there is none left.
  double next() const { return left > 0 ? (line - offset - a) * scale : 2; }
  // Passes the next line if it lies at t.
  void pass_at(double t)
  {
    const double passed = next() == t ? 1 : 0;
    line += passed * step;
    left -= passed;
  }

private:
  double a, scale, offset;
  double line = 0, step = 0, left = 0;
};

// The pixel a piece of boundary lies in: its value c and the constants
// that make the row's integrals H0, H1, H2 there a0 + c u, a1 + c u^2 / 2
// and a2 + c u^3 / 3. Outside the picture, within its rows, the floor
// continues from the picture's side; above and below it, from g's own
// column.
struct Pixel_piece {
  double c, a0, a1, a2;
};

class Boundary_integral {
public:
  Boundary_integral(const Density& density, const Pixel_point& g)
      : density(density), g(g),
        first_block(std::size_t(std::clamp(std::floor(g.x / double(Density::block)), 0.0,
                                           double(density.blocks() - 1)))),
        width(double(density.columns())), height(double(density.rows()))
  {
  }

  // a and b relative to g. The pieces are most of a weighed step's work:
  // they are found first, and then measured each on its own, with the sums
  // kept in registers.
  void add_edge(const Pixel_point& a, const Pixel_point& b)
  {
    if (a.y == b.y)
      return;  // dy = 0
    Crossings rows(a.y, b.y, g.y, 0, height);
    Crossings columns(a.x, b.x, g.x, 0, width);
    const double dx = b.x - a.x, dy = b.y - a.y;
    Moments_about s = sum;
    double up = a.x, vp = a.y;
    for (;;) {
      const double t = std::min(rows.next(), columns.next());
      const bool last = t >= 1;
      const double uq = last ? b.x : a.x + t * dx, vq = last ? b.y : a.y + t * dy;
      add_piece(up, vp, uq, vq, s);
      if (last)
        break;
      rows.pass_at(t);
      columns.pass_at(t);
      up = uq;
      vp = vq;
    }
    sum = s;
  }

  Moments_about sum;

private:
  Pixel_piece pixel_of(double u, double v) const
  {
    const double y = v + g.y, x = u + g.x;
    if (0 <= y && y < height && 0 <= x && x < width) [[likely]] {
      // Truncation is the floor here, and cheaper.
      const std::int64_t j = std::int64_t(y), k = std::int64_t(x);
      const Density::Pixel_integrals p =
          density.pixel(std::size_t(j), first_block, std::size_t(k), g.x);
      return piece(p.value, double(k) - g.x, p.before);
    }
    return outside_picture(std::floor(y), std::floor(x));
  }

  Pixel_piece outside_picture(double row, double column) const
  {
    if (row < 0 || row >= height)
      return piece(Density::floor, 0, {0, 0, 0});
    const std::size_t j = std::size_t(row), k = column < 0 ? 0 : density.columns();
    return piece(Density::floor, double(k) - g.x, density.row_integrals(j, first_block, k, g.x));
  }

  // H at the pixel's left side u0 is K.
  static Pixel_piece piece(double c, double u0, const Density::Row_integrals& K)
  {
    return {c, K.mass - c * u0, K.first - c * u0 * u0 * half, K.second - c * u0 * u0 * u0 * third};
  }

  // From (up, vp) to (uq, vq), relative to g. Along the piece u and v are
  // linear, and the mean of each product of them has a closed form.
  void add_piece(double up, double vp, double uq, double vq, Moments_about& s) const
  {
    const double dv = vq - vp;
    const Pixel_piece pixel = pixel_of((up + uq) * half, (vp + vq) * half);
    const double c = pixel.c, a0 = pixel.a0;
    const double u = (up + uq) * half, v = (vp + vq) * half;
    const double uu = (up * up + up * uq + uq * uq) * third;
    const double uuu = (up + uq) * (up * up + uq * uq) * quarter;
    const double vv = (vp * vp + vp * vq + vq * vq) * third;
    const double uv = (2 * up * vp + up * vq + uq * vp + 2 * uq * vq) * sixth;
    const double uvv =
        (up * (3 * vp * vp + 2 * vp * vq + vq * vq) + uq * (vp * vp + 2 * vp * vq + 3 * vq * vq)) *
        twelfth;
    s.area += dv * (a0 + c * u);
    s.first_x += dv * (pixel.a1 + c * uu * half);
    s.first_y += dv * (a0 * v + c * uv);
    s.second += dv * (pixel.a2 + c * uuu * third + a0 * vv + c * uvv);
  }

  // Products in place of quotients: a division takes several times as long.
  static constexpr double half = 0.5, third = 1.0 / 3, quarter = 0.25, sixth = 1.0 / 6,
                          twelfth = 1.0 / 12;

  const Density& density;
  const Pixel_point g;
  const std::size_t first_block;
  const double width, height;
};

}  // namespace

// Built twice, with everything it calls here, once for processors with the
// instructions of 2015 onwards, on which it takes about a fifth less time,
// and once for any; the loader picks. Products and sums are not fused (the
// build says so for this file), so both give the same floats. Under the
// thread checker there is one build: the loader would pick before the
// checker's runtime is up, and the program would not start.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("arch=x86-64-v3", "default"), flatten))
#endif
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
