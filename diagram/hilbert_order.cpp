#include "diagram/hilbert_order.h"

#include <algorithm>
#include <utility>

namespace {

// Cells on a side of the grid the curve runs through: finer than any two
// distinct floats in the unit square need not be.
constexpr int curve_order = 16;
constexpr std::uint32_t cells = 1u << curve_order;

// The cell (x, y)'s place along the curve: each level of the quadtree adds
// its quadrant's place, then turns the cell into the quadrant's own frame,
// which the curve enters reflected across a diagonal.
std::uint64_t hilbert_index(std::uint32_t x, std::uint32_t y)
{
  std::uint64_t index = 0;
  for (std::uint32_t s = cells / 2; s > 0; s /= 2) {
    const std::uint32_t right = (x & s) ? 1 : 0, up = (y & s) ? 1 : 0;
    index += std::uint64_t(s) * s * ((3 * right) ^ up);
    if (up == 0) {
      if (right == 1) {
        x = cells - 1 - x;
        y = cells - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return index;
}

struct Square {
  double x0, y0, side;
};

// A square, not the bounding box: stretching one axis would bend the
// curve's neighbourhoods into strips.
Square bounding_square(const std::vector<Dot>& dots)
{
  double x0 = dots[0].x, x1 = x0, y0 = dots[0].y, y1 = y0;
  for (const Dot& d : dots) {
    x0 = std::min(x0, d.x);
    x1 = std::max(x1, d.x);
    y0 = std::min(y0, d.y);
    y1 = std::max(y1, d.y);
  }
  return {x0, y0, std::max(x1 - x0, y1 - y0)};
}

std::uint32_t cell_of(double t)
{
  return std::uint32_t(std::clamp(t * cells, 0.0, double(cells - 1)));
}

}  // namespace

Dot_order hilbert_order(const std::vector<Dot>& dots)
{
  if (dots.empty())
    return {};
  const Square box = bounding_square(dots);
  const double scale = box.side > 0 ? 1 / box.side : 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(dots.size());
  for (std::size_t i = 0; i < dots.size(); ++i)
    keyed[i] = {hilbert_index(cell_of((dots[i].x - box.x0) * scale),
                              cell_of((dots[i].y - box.y0) * scale)),
                std::uint32_t(i)};
  std::sort(keyed.begin(), keyed.end());
  Dot_order order(dots.size());
  for (std::size_t i = 0; i < dots.size(); ++i)
    order[i] = keyed[i].second;
  return order;
}
