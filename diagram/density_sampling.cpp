#include "diagram/density_sampling.h"

#include <algorithm>
#include <vector>

namespace {

// Two draws make a fraction fine enough to choose among millions of
// pixels; one places a point within its pixel. None is ever 0 or 1.
double fine_fraction(Random_source& source)
{
  const double range = Random_source::max_draw + 1.0;
  const double high = source.draw(), low = source.draw();
  return (high * range + low + 0.5) / (range * range);
}

double fraction(Random_source& source)
{
  return (source.draw() + 0.5) / (Random_source::max_draw + 1.0);
}

// The domain in the picture's pixels is [left, right] x [bottom, top]; the
// picture covers [0, columns] x [0, rows] of it, and the floor the strips
// around. Masses are in pixels too. Each row's mass before each of its
// runs is kept while points are drawn, so that a point finds its run by a
// search rather than by adding up the runs before it.
class Density_strips {
public:
  explicit Density_strips(const Placed_density& placed)
      : d(placed.density()), runs(d.blocks()), runs_before(d.rows() * (runs + 1))
  {
    const Domain& domain = placed.domain();
    const Pixel_point low = placed.to_pixels(0, 0);
    const Pixel_point high = placed.to_pixels(domain.width(), domain.height);
    left = low.x;
    bottom = low.y;
    right = high.x;
    top = high.y;
    columns = double(d.columns());
    rows = double(d.rows());
    below = Density::floor * (right - left) * -bottom;
    above = Density::floor * (right - left) * (top - rows);
    left_strip = Density::floor * -left;
    right_strip = Density::floor * (right - columns);
    rows_below.push_back(0);
    for (std::size_t j = 0; j < d.rows(); ++j) {
      double* before = &runs_before[j * (runs + 1)];
      for (std::size_t b = 0; b < runs; ++b)
        before[b + 1] = before[b] + d.run_mass(j, b);
      rows_below.push_back(rows_below.back() + left_strip + before[runs] + right_strip);
    }
  }

  double mass() const { return below + rows_below.back() + above; }

  // The point where the mass, counted from the bottom strip and then row
  // by row from the left, reaches `mass`, placed at (across, up) within
  // the pixel or strip that holds it.
  Pixel_point point_at(double mass, double across, double up) const
  {
    if (mass < below)
      return {left + across * (right - left), bottom * (1 - up)};
    mass -= below;
    if (mass >= rows_below.back())
      return {left + across * (right - left), rows + up * (top - rows)};
    const std::size_t j = std::min<std::size_t>(
        std::size_t(std::upper_bound(rows_below.begin(), rows_below.end(), mass) -
                    rows_below.begin()) - 1,
        d.rows() - 1);
    const double y = double(j) + up;
    mass -= rows_below[j];
    if (mass < left_strip)
      return {left * (1 - across), y};
    mass -= left_strip;
    const double* before = &runs_before[j * (runs + 1)];
    if (mass >= before[runs])
      return {columns + across * (right - columns), y};
    const std::size_t b = std::size_t(std::upper_bound(before + 1, before + runs, mass) - (before + 1));
    return {double(d.column_in_run(j, b, mass - before[b])) + across, y};
  }

private:
  const Density& d;
  const std::size_t runs;
  std::vector<double> runs_before;  // row by row, runs + 1 of them: 0 first, the row's mass last
  double left, right, bottom, top, columns, rows;
  double below, above, left_strip, right_strip;
  std::vector<double> rows_below;
};

}  // namespace

// The rows' masses below them grow by doubling.
std::size_t memory_for_drawing(std::size_t columns, std::size_t rows)
{
  const std::size_t runs = (columns + Density::block - 1) / Density::block;
  return (rows * (runs + 1) + 2 * (rows + 1)) * sizeof(double);
}

std::vector<Pixel_point> draw_by_density(const Placed_density& placed, std::size_t count,
                                         Random_source& source)
{
  const Density_strips strips(placed);
  const Pixel_point origin = placed.origin();
  std::vector<Pixel_point> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double mass = fine_fraction(source) * strips.mass();
    const double across = fraction(source), up = fraction(source);
    const Pixel_point p = strips.point_at(mass, across, up);
    points.push_back({origin.x + p.x * placed.pixel(), origin.y + p.y * placed.pixel()});
  }
  return points;
}
