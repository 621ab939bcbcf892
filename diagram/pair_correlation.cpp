#include "diagram/pair_correlation.h"

#include "diagram/period.h"
#include "diagram/work_shares.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double pi = 3.141592653589793238462643383280;
constexpr double infinity = std::numeric_limits<double>::infinity();

// The points bucketed in square-ish cells at least `reach` wide, so that
// every pair nearer than the reach lies in one cell or two neighbouring
// ones; on the torus the cells wrap round.
class Buckets {
public:
  Buckets(const std::vector<Sample_point>& points, const Domain& domain, double reach)
      : across(cells_along(domain.width(), reach)), up(cells_along(domain.height, reach)),
        scale_x(double(across) / domain.width()), scale_y(double(up) / domain.height),
        periodic(!domain.bounded()), start(across * up + 1, 0), order(points.size())
  {
    std::vector<std::size_t> cell(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      cell[i] = cell_of(points[i]);
      ++start[cell[i] + 1];
    }
    for (std::size_t c = 0; c < across * up; ++c)
      start[c + 1] += start[c];
    std::vector<std::size_t> filled(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i)
      order[filled[cell[i]]++] = i;
  }

  // Calls near(j) for every point j in the cell of p and around it, once
  // each, however few cells wrap round.
  template <class Near>
  void around(const Sample_point& p, Near near) const
  {
    const long cx = long(step(p.x * scale_x, across)), cy = long(step(p.y * scale_y, up));
    std::size_t seen[9];
    std::size_t count = 0;
    for (long dy = -1; dy <= 1; ++dy)
      for (long dx = -1; dx <= 1; ++dx) {
        long x = cx + dx, y = cy + dy;
        if (periodic) {
          x = (x + long(across)) % long(across);
          y = (y + long(up)) % long(up);
        } else if (x < 0 || y < 0 || x >= long(across) || y >= long(up)) {
          continue;
        }
        const std::size_t c = index(std::size_t(x), std::size_t(y));
        if (std::find(seen, seen + count, c) != seen + count)
          continue;
        seen[count++] = c;
        for (std::size_t k = start[c]; k < start[c + 1]; ++k)
          near(order[k]);
      }
  }

private:
  static std::size_t cells_along(double length, double reach)
  {
    return std::size_t(std::clamp(std::floor(length / reach), 1.0, 4096.0));
  }
  // A point on the far side belongs to the last cell.
  static std::size_t step(double scaled, std::size_t cells)
  {
    return std::min(std::size_t(std::max(scaled, 0.0)), cells - 1);
  }
  std::size_t cell_of(const Sample_point& p) const
  {
    return index(step(p.x * scale_x, across), step(p.y * scale_y, up));
  }
  std::size_t index(std::size_t x, std::size_t y) const { return y * across + x; }

  std::size_t across, up;
  double scale_x, scale_y;
  bool periodic;
  std::vector<std::size_t> start, order;
};

// The ordered pairs nearer than r that n uniform points give, over n(n-1):
// the integral of 2 pi s times the set covariance of the domain, which is
// its area on the torus and W H - 2 s (W + H) / pi + s^2 / pi, averaged
// over directions, in a W x H rectangle.
double uniform_pairs_within(double r, const Domain& domain)
{
  const double w = domain.width(), h = domain.height, a = domain.area();
  if (domain.kind == Domain::periodic || domain.kind == Domain::polygon)
    return pi * r * r / a;
  return (pi * w * h * r * r - 4.0 / 3.0 * (w + h) * r * r * r + r * r * r * r / 2) / (a * a);
}

double distance(const Sample_point& p, const Sample_point& q, const Domain& domain)
{
  const Offset d = offset(domain, q.x - p.x, q.y - p.y);
  return std::hypot(d.x, d.y);
}

// Pairs found by no bucket are farther apart than the reach: there are
// few points, and every pair is tried.
double least_distance_of_all(const std::vector<Sample_point>& points, const Domain& domain)
{
  double least = infinity;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      least = std::min(least, distance(points[i], points[j], domain));
  return least;
}

}  // namespace

Pair_measures pair_measures(const std::vector<Sample_point>& points, const Domain& domain,
                            const Pair_settings& settings)
{
  if (!(settings.reach > 0 && std::isfinite(settings.reach)))
    throw std::invalid_argument("the distribution's reach must be a positive number");
  if (settings.bins == 0)
    throw std::invalid_argument("the distribution needs at least one bin");
  const std::size_t n = points.size();
  Pair_measures m;
  m.normalised_minimum_distance = std::numeric_limits<double>::quiet_NaN();
  if (n < 2)
    return m;
  const double spacing = hexagonal_spacing(n, domain.area());
  const double reach =
      std::min(settings.reach * spacing, std::min(domain.width(), domain.height) / 2);
  const double width = reach / double(settings.bins);

  const Buckets buckets(points, domain, reach);
  const std::size_t pieces = number_of_pieces(n, 2000);
  std::vector<std::vector<double>> counted(pieces, std::vector<double>(settings.bins, 0));
  std::vector<double> least(pieces, infinity);
  std::atomic<std::size_t> next_piece{0};
  on_threads(number_of_shares(n, 2000), [&] {
    for (std::size_t piece; (piece = next_piece++) < pieces;)
      for (std::size_t i = n * piece / pieces; i < n * (piece + 1) / pieces; ++i)
        buckets.around(points[i], [&](std::size_t j) {
          if (j == i)
            return;
          const double d = distance(points[i], points[j], domain);
          least[piece] = std::min(least[piece], d);
          if (d < reach)
            counted[piece][std::min(std::size_t(d / width), settings.bins - 1)] += 1;
        });
  });

  const double pairs = double(n) * double(n - 1);
  m.rdf.spacing = spacing;
  m.rdf.bin_width = width;
  for (std::size_t bin = 0; bin < settings.bins; ++bin) {
    double found = 0;
    for (const std::vector<double>& c : counted)
      found += c[bin];
    const double expected = pairs * (uniform_pairs_within(width * double(bin + 1), domain) -
                                     uniform_pairs_within(width * double(bin), domain));
    m.rdf.radius.push_back(width * (double(bin) + 0.5));
    m.rdf.g.push_back(found / expected);
  }
  double nearest = *std::min_element(least.begin(), least.end());
  if (!(nearest < reach))
    nearest = least_distance_of_all(points, domain);
  m.normalised_minimum_distance = nearest / spacing;
  return m;
}
