#include "diagram/placed_density.h"

#include <algorithm>
#include <cmath>

namespace {

// The part of a convex polygon on the side of the line `coordinate` = at
// where `keep_below` says, by the line's own equation, so that the two sides
// of a cut share the points on it.
Placed_density::Polygon cut(const Placed_density::Polygon& polygon, bool along_x, double at,
                            bool keep_below)
{
  const auto beyond = [&](const Pixel_point& p) {
    const double d = (along_x ? p.x : p.y) - at;
    return keep_below ? d : -d;
  };
  Placed_density::Polygon kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Pixel_point& a = polygon[i];
    const Pixel_point& b = polygon[(i + 1) % polygon.size()];
    const double da = beyond(a), db = beyond(b);
    if (da <= 0)
      kept.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const double t = da / (da - db);
      Pixel_point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      (along_x ? p.x : p.y) = at;
      kept.push_back(p);
    }
  }
  return kept;
}

}  // namespace

Placed_density::Placed_density(std::shared_ptr<const Density> density, const Domain& domain)
  : picture(std::move(density)), the_domain(domain)
{
  const double width = domain.width(), height = domain.height;
  const double columns = double(picture->columns()), rows = double(picture->rows());
  side = std::min(width / columns, height / rows);
  per_side = 1 / side;
  corner = {(width - columns * side) / 2, (height - rows * side) / 2};
  domain_mass = picture->mass() * side * side + Density::floor * (width * height - columns * rows * side * side);
}

Moments_about Placed_density::moments_of(const Polygon& cell, const Pixel_point& g,
                                         const Pixel_point& ahead) const
{
  if (the_domain.bounded())
    return within_period(cell, g, ahead);
  double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
  for (const Pixel_point& p : cell) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  const double w = the_domain.width(), h = the_domain.height;
  const int i0 = int(std::floor(left / w)), i1 = int(std::floor(right / w));
  const int j0 = int(std::floor(bottom / h)), j1 = int(std::floor(top / h));
  if (i0 == i1 && j0 == j1) {
    // Wholly within one copy of the period, as a power cell may lie away
    // from its generator: moved back with its generator.
    Polygon moved = cell;
    for (Pixel_point& p : moved) {
      p.x -= i0 * w;
      p.y -= j0 * h;
    }
    return within_period(moved, {g.x - i0 * w, g.y - j0 * h}, ahead);
  }
  // Each copy of the period the cell reaches, cut out and moved back.
  Moments_about sum;
  for (int i = i0; i <= i1; ++i) {
    const Polygon column = cut(cut(cell, true, i * w, false), true, (i + 1) * w, true);
    for (int j = j0; j <= j1; ++j) {
      Polygon part = cut(cut(column, false, j * h, false), false, (j + 1) * h, true);
      for (Pixel_point& p : part) {
        p.x -= i * w;
        p.y -= j * h;
      }
      if (part.size() >= 3)
        sum += within_period(part, {g.x - i * w, g.y - j * h}, ahead);
    }
  }
  return sum;
}

// In pixels, integrated, and back: lengths scale by the pixel's side, so
// the mass by its square, the first moments by its cube and the second by
// its fourth power. `ahead` is in pixels already.
Moments_about Placed_density::within_period(const Polygon& cell, const Pixel_point& g,
                                            const Pixel_point& ahead) const
{
  Polygon in_pixels;
  for (const Pixel_point& p : cell)
    in_pixels.push_back(to_pixels(p.x, p.y));
  if (in_pixels.size() < 3)
    return Moments_about();
  Moments_about m =
      density_moments(*picture, in_pixels.data(), in_pixels.size(), to_pixels(g.x, g.y), ahead);
  const double s2 = side * side;
  m.area *= s2;
  m.first_x *= s2 * side;
  m.first_y *= s2 * side;
  m.second *= s2 * s2;
  return m;
}
