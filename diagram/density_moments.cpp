#include "diagram/density_moments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// By Green's theorem, the integral of h over a polygon P is the integral of
// H dy around its boundary, for any H with dH/dx = h. Within a row of
// pixels rho depends on x alone, so H is the integral of h along the row,
// and its integral around P needs only the points where the boundary
// crosses a row or a column: between two such points it lies within one
// pixel, where rho is a constant c and H a polynomial in x of degree at most
// three, integrated exactly along the piece. With u = x - x0 and v = y -
// g.y, and K the row's integrals from x0 up to the pixel's left side u0,
// for h = rho, u rho, v rho and (u^2 + v^2) rho:
//
//     H0 = K0 + c (u - u0)              H1 = K1 + c (u^2 - u0^2) / 2
//     v H0                              H2 + v^2 H0,  H2 = K2 + c (u^3 - u0^3) / 3
//
// The cost is the number of pixel sides the boundary crosses. x0 is the
// left end of the run of pixels that holds g (any start gives the same
// integral around a closed boundary): there K is the run's own sums, as the
// density keeps them, for all but the few cells that reach into another
// run. The moments about x0 are moved to g at the end. They are larger than
// those about g by at most the run's length squared, which costs the sums
// three of their sixteen digits.

namespace {

// The grid lines one coordinate crosses on its way from a to b, lines at
// the integers less `offset`: the parameter t along the edge at which it
// crosses the next one, and the pixel it is in before then. Past the last
// line t is 1 or more. Lines follow each other at equal steps in t, so the
// next is found by a sum, and the walk waits on nothing longer. The lines
// beyond the picture are crossed too, where the floor would need none: few
// cells reach there, and each piece would otherwise pay for the test.
struct Crossings {
  Crossings(double a, double b, double offset)
  {
    const double from = a + offset;
    if (b > a) {
      const double line = std::floor(from) + 1;
      dt = 1 / (b - a);
      t = (line - from) * dt;
      pixel = std::int64_t(line) - 1;
      step = 1;
    } else if (b < a) {
      const double line = std::ceil(from) - 1;
      dt = 1 / (a - b);
      t = (from - line) * dt;
      pixel = std::int64_t(line);
      step = -1;
    } else {
      t = 2;
      pixel = std::int64_t(std::floor(from));
    }
  }
  // Passes the next line if it lies at `at`.
  void pass_at(double at)
  {
    const bool passed = t == at;
    t = passed ? t + dt : t;
    pixel += passed ? step : 0;
  }

  double t, dt = 0;
  std::int64_t pixel, step = 0;
};

// The pieces of a boundary, kept side by side by kind so that they are
// measured four at a time in the processor's vector registers: measuring
// is most of a piece's work, and the walk that finds them cannot be shared
// out so. Each piece runs from p to q within a pixel of value c, where the
// row's integrals up to the pixel's left side u0 are K.
class Pieces {
public:
  void add(double up, double vp, double uq, double vq, double c, const Density::Row_integrals& K,
           double u0)
  {
    at[0][n] = up;
    at[1][n] = vp;
    at[2][n] = uq;
    at[3][n] = vq;
    at[4][n] = c;
    at[5][n] = K.mass;
    at[6][n] = K.first;
    at[7][n] = K.second;
    at[8][n] = u0;
    if (++n == capacity)
      measure();
  }

  // The moments of all the pieces added, once the last few are measured.
  Moments_about measured()
  {
    measure();
    return {total(area), total(first_x), total(first_y), total(second)};
  }

private:
  typedef double Four __attribute__((vector_size(32)));
  static constexpr std::size_t capacity = 64;

  // Four of a kind, from the i-th on. Vectors are not returned, since that
  // would change how a build for any processor passes them.
  void load(Four& f, int kind, std::size_t i) const { std::memcpy(&f, &at[kind][i], sizeof f); }
  static double total(const Four& f) { return (f[0] + f[1]) + (f[2] + f[3]); }

  // With a0, a1, a2 the constants that make H0, H1, H2 in the pixel
  // a0 + c u, a1 + c u^2 / 2 and a2 + c u^3 / 3, which are K at u0: along a
  // piece u and v are linear, so the mean of each product of them has a
  // closed form. With su = up + uq, sv = vp + vq, du = uq - up and dv = vq -
  // vp, the means of u, v, u^2, v^2 and u v are
  //
  //     su / 2,  sv / 2,  U / 3 = (up^2 + up uq + uq^2) / 3,
  //     V / 3 = (vp^2 + vp vq + vq^2) / 3,  (up vp + uq vq + su sv) / 6,
  //
  // and that of u^3 / 3 + u v^2, which the second moment takes, is
  // (su (up^2 + uq^2 + 2 V) + du dv sv) / 12. Pieces of nothing fill the
  // last four: with dv = 0 they add nothing.
  void measure()
  {
    for (std::size_t i = n; i % 4 != 0; ++i)
      for (auto& kind : at)
        kind[i] = 0;
    for (std::size_t i = 0; i < n; i += 4) {
      Four up, vp, uq, vq, c, k0, k1, k2, u0;
      load(up, 0, i), load(vp, 1, i), load(uq, 2, i), load(vq, 3, i), load(c, 4, i);
      load(k0, 5, i), load(k1, 6, i), load(k2, 7, i), load(u0, 8, i);
      const Four a0 = k0 - c * u0;
      const Four a1 = k1 - c * u0 * u0 * half;
      const Four a2 = k2 - c * u0 * u0 * u0 * third;
      const Four du = uq - up, dv = vq - vp, su = up + uq, sv = vp + vq;
      const Four upup = up * up, uquq = uq * uq;
      const Four U = upup + up * uq + uquq, V = vp * vp + vp * vq + vq * vq;
      const Four W = up * vp + uq * vq + su * sv;
      area += dv * (a0 + c * su * half);
      first_x += dv * (a1 + c * U * sixth);
      first_y += dv * (a0 * sv * half + c * W * sixth);
      second += dv * (a2 + a0 * V * third + c * (su * (upup + uquq + 2 * V) + du * dv * sv) * twelfth);
    }
    n = 0;
  }

  // Products in place of quotients: a division takes several times as long.
  static constexpr double half = 0.5, third = 1.0 / 3, sixth = 1.0 / 6, twelfth = 1.0 / 12;

  // up, vp, uq, vq, c, K0, K1, K2 and u0, each of capacity pieces.
  alignas(32) double at[9][capacity];
  std::size_t n = 0;
  Four area{}, first_x{}, first_y{}, second{};
};

class Boundary_integral {
public:
  Boundary_integral(const Density& density, const Pixel_point& g)
      : density(density), g(g),
        first_block(std::size_t(std::clamp(std::floor(g.x / double(Density::block)), 0.0,
                                           double(density.blocks() - 1)))),
        left_end(double(first_block * Density::block)),
        rows(std::int64_t(density.rows())), columns(std::int64_t(density.columns()))
  {
  }
  double x0() const { return left_end; }

  // a and b relative to (x0, g.y).
  void add_edge(const Pixel_point& a, const Pixel_point& b)
  {
    if (a.y == b.y)
      return;  // dy = 0
    Crossings rows(a.y, b.y, g.y);
    Crossings columns(a.x, b.x, left_end);
    const double dx = b.x - a.x, dy = b.y - a.y;
    double up = a.x, vp = a.y;
    for (;;) {
      const double t = std::min(rows.t, columns.t);
      const bool last = t >= 1;
      const double uq = last ? b.x : a.x + t * dx, vq = last ? b.y : a.y + t * dy;
      add_piece(rows.pixel, columns.pixel, up, vp, uq, vq);
      if (last)
        break;
      rows.pass_at(t);
      columns.pass_at(t);
      up = uq;
      vp = vq;
    }
  }

  Moments_about measured() { return pieces.measured(); }

private:
  // Outside the picture, within its rows, the floor continues from the
  // picture's side; above and below it, from x0.
  void add_piece(std::int64_t j, std::int64_t k, double up, double vp, double uq, double vq)
  {
    if (0 <= j && j < rows && 0 <= k && k < columns) [[likely]] {
      const Density::Pixel_integrals p = density.pixel(std::size_t(j), first_block, std::size_t(k));
      pieces.add(up, vp, uq, vq, p.value, p.before, double(k) - left_end);
    } else if (j < 0 || j >= rows) {
      pieces.add(up, vp, uq, vq, Density::floor, {0, 0, 0}, 0);
    } else {
      const std::size_t side = k < 0 ? 0 : density.columns();
      pieces.add(up, vp, uq, vq, Density::floor,
                 density.row_integrals(std::size_t(j), first_block, side, left_end),
                 double(side) - left_end);
    }
  }

  const Density& density;
  const Pixel_point g;
  const std::size_t first_block;
  const double left_end;
  const std::int64_t rows, columns;
  Pieces pieces;
};

}  // namespace

// Built three times, with everything it calls here: for processors with
// the vector instructions of 2017 onwards, whose 32 registers hold the
// walk's state without spilling it, for those of 2015 onwards, and for
// any; the loader picks. Products and sums are not fused (the build says
// so for this file), so all three give the same floats. Under the
// thread checker there is one build: the loader would pick before the
// checker's runtime is up, and the program would not start.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
#endif
Moments_about density_moments(const Density& density, const Pixel_point* corners, std::size_t n,
                              const Pixel_point& g, const Pixel_point& ahead)
{
  double left = g.x, right = g.x, bottom = g.y, top = g.y;
  for (std::size_t i = 0; i < n; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    bottom = std::min(bottom, corners[i].y);
    top = std::max(top, corners[i].y);
  }
  const double dx = ahead.x - g.x, dy = ahead.y - g.y;
  density.prefetch(bottom + dy, top + dy, left + dx, right + dx);
  Boundary_integral integral(density, g);
  const double x0 = integral.x0();
  for (std::size_t i = 0; i < n; ++i) {
    const Pixel_point& a = corners[i];
    const Pixel_point& b = corners[(i + 1) % n];
    integral.add_edge({a.x - x0, a.y - g.y}, {b.x - x0, b.y - g.y});
  }
  // With e = g.x - x0, u - e is x - g.x.
  Moments_about m = integral.measured();
  const double e = g.x - x0;
  m.second += e * (e * m.area - 2 * m.first_x);
  m.first_x -= e * m.area;
  if (m.area < 0) {  // clockwise
    m.area = -m.area;
    m.first_x = -m.first_x;
    m.first_y = -m.first_y;
    m.second = -m.second;
  }
  return m;
}
