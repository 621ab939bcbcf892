#include "diagram/periodogram.h"

#include "diagram/work_shares.h"

#include <Eigen/Core>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>

namespace {

using Complex = std::complex<double>;
using Complex_matrix = Eigen::Matrix<Complex, Eigen::Dynamic, Eigen::Dynamic>;

constexpr double two_pi = 6.283185307179586476925286766559;
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Points are summed in blocks whose exponentials fit in the caches beside
// the sums they feed.
constexpr std::size_t block_points = 256;

// Writes exp(-2 pi i (first + m) t) for m = 0, 1, ..., count - 1 down a
// column: one call of the exponential, then a product per term, whose
// rounding grows only with the count, a few thousand at most.
void powers(Complex* column, int first, int count, double t)
{
  const Complex step = std::polar(1.0, -two_pi * t);
  Complex e = std::polar(1.0, -two_pi * first * t);
  for (int m = 0; m < count; ++m, e *= step)
    column[m] = e;
}

// The sums S(kx, ky) = sum_j exp(-2 pi i (kx x_j + ky y_j / H)) for
// 0 <= kx <= kx_reach and ky_first <= ky < ky_first + ky_count: the
// exponential factors in x and in y, so that over a block of points the
// sums are the product of the two tables of factors, which Eigen's matrix
// product does at the speed of the machine.
Complex_matrix sums(const std::vector<Sample_point>& points, double height, int kx_reach,
                    int ky_first, int ky_count)
{
  Complex_matrix s = Complex_matrix::Zero(kx_reach + 1, ky_count);
  Complex_matrix in_x(kx_reach + 1, Eigen::Index(block_points)),
      in_y(ky_count, Eigen::Index(block_points));
  for (std::size_t first = 0; first < points.size(); first += block_points) {
    const std::size_t count = std::min(block_points, points.size() - first);
    for (std::size_t j = 0; j < count; ++j) {
      powers(&in_x(0, Eigen::Index(j)), 0, kx_reach + 1, points[first + j].x);
      powers(&in_y(0, Eigen::Index(j)), ky_first, ky_count, points[first + j].y / height);
    }
    const auto block = Eigen::Index(count);
    s.noalias() += in_x.leftCols(block) * in_y.leftCols(block).transpose();
  }
  return s;
}

// The largest reach of whole frequencies whose sums fit in the work allowed.
struct Reach {
  int kx, ky;
};

double terms(std::size_t n, Reach r)
{
  return double(n) * (r.kx + 1) * (2.0 * r.ky + 1);
}

Reach reach_within_work(std::size_t n, double height, double frequency, double most_terms)
{
  Reach r{int(frequency), int(frequency * height)};
  while (terms(n, r) > most_terms && r.kx > 1) {
    frequency *= std::sqrt(most_terms / terms(n, r)) * 0.999;
    r = {std::max(1, int(frequency)), int(frequency * height)};
  }
  return r;
}

// The periodogram over its whole grid: the half kx >= 0 in pieces of ky
// shared by the threads, the other half by P(-k) = P(k).
Periodogram periodogram(const std::vector<Sample_point>& points, double height, Reach reach)
{
  Periodogram p;
  p.kx_reach = reach.kx;
  p.ky_reach = reach.ky;
  p.height = height;
  p.power.assign(std::size_t(p.columns()) * std::size_t(p.rows()), 0);
  const double n = double(points.size());
  const int rows = p.rows();
  const std::size_t threads = number_of_shares(points.size() * std::size_t(rows), 200000);
  const int pieces = std::min<int>(rows, int(4 * threads));
  std::atomic<int> next_piece{0};
  on_threads(threads, [&] {
    for (int piece; (piece = next_piece++) < pieces;) {
      const int first = rows * piece / pieces, last = rows * (piece + 1) / pieces;
      const Complex_matrix s = sums(points, height, reach.kx, first - reach.ky, last - first);
      for (int row = first; row < last; ++row)
        for (int kx = 0; kx <= reach.kx; ++kx) {
          const double power = std::norm(s(kx, row - first)) / n;
          const int ky = row - reach.ky;
          p.power[std::size_t(row) * std::size_t(p.columns()) + std::size_t(reach.kx + kx)] = power;
          p.power[std::size_t(reach.ky - ky) * std::size_t(p.columns()) +
                  std::size_t(reach.kx - kx)] = power;
        }
    }
  });
  p.power[std::size_t(reach.ky) * std::size_t(p.columns()) + std::size_t(reach.kx)] = not_a_number;
  return p;
}

// Each ring's sums over the independent half of the vectors, k and -k
// counted once, within the largest disc the grid holds.
Radial_spectrum radial_average(const Periodogram& p, double ring_width)
{
  const double disc = std::min<double>(p.kx_reach, p.ky_reach / p.height);
  const int rings = int(std::floor(disc / ring_width + 0.5));
  std::vector<double> sum(std::size_t(rings), 0), squares(std::size_t(rings), 0);
  std::vector<std::size_t> count(std::size_t(rings), 0);
  for (int ky = 0; ky <= p.ky_reach; ++ky)
    for (int kx = ky == 0 ? 1 : -p.kx_reach; kx <= p.kx_reach; ++kx) {
      const double f = std::hypot(kx, ky / p.height);
      const auto ring = std::size_t(std::floor(f / ring_width + 0.5));
      if (ring >= std::size_t(rings))
        continue;
      const double power = p.at(kx, ky);
      sum[ring] += power;
      squares[ring] += power * power;
      ++count[ring];
    }
  Radial_spectrum r;
  r.ring_width = ring_width;
  for (std::size_t ring = 0; ring < std::size_t(rings); ++ring) {
    if (count[ring] == 0)
      continue;
    const double c = double(count[ring]), mean = sum[ring] / c;
    const double variance = (squares[ring] - c * mean * mean) / (c - 1);
    r.frequency.push_back(double(ring) * ring_width);
    r.power.push_back(mean);
    r.anisotropy.push_back(count[ring] > 1 ? 10 * std::log10(variance / (mean * mean))
                                           : not_a_number);
    r.vectors.push_back(count[ring]);
  }
  return r;
}

// The mean of P over the vectors below `frequency`, the origin left out.
double mean_power_below(const Periodogram& p, double frequency)
{
  double sum = 0;
  std::size_t count = 0;
  for (int ky = 0; ky <= p.ky_reach; ++ky)
    for (int kx = ky == 0 ? 1 : -p.kx_reach; kx <= p.kx_reach; ++kx)
      if (std::hypot(kx, ky / p.height) < frequency) {
        sum += p.at(kx, ky);
        ++count;
      }
  return count > 0 ? sum / double(count) : not_a_number;
}

}  // namespace

double hexagonal_spacing(std::size_t n, double area)
{
  return std::sqrt(2 * area / (std::sqrt(3.0) * double(n)));
}

double principal_frequency(std::size_t n, double area)
{
  return 2 / (std::sqrt(3.0) * hexagonal_spacing(n, area));
}

Spectrum spectrum(const std::vector<Sample_point>& points, const Domain& domain,
                  const Spectrum_settings& settings)
{
  if (!(settings.reach > 0 && std::isfinite(settings.reach)))
    throw std::invalid_argument("the spectrum's reach must be a positive number");
  if (!(settings.ring_width > 0 && std::isfinite(settings.ring_width)))
    throw std::invalid_argument("the spectrum's ring width must be a positive number");
  if (!(settings.most_terms > 0))
    throw std::invalid_argument("the spectrum's work must be a positive number of terms");
  Spectrum s;
  s.points = points.size();
  s.peak = s.peak_frequency = s.low_frequency_power = not_a_number;
  if (points.size() < 2)
    return s;
  s.principal_frequency = principal_frequency(points.size(), domain.area());
  const Reach reach =
      reach_within_work(points.size(), domain.height, settings.reach * s.principal_frequency,
                        settings.most_terms);
  s.reach = std::min<double>(reach.kx, reach.ky / domain.height);
  s.periodogram = periodogram(points, domain.height, reach);
  s.radial = radial_average(s.periodogram, settings.ring_width);
  const auto highest = std::max_element(s.radial.power.begin(), s.radial.power.end());
  if (highest != s.radial.power.end()) {
    s.peak = *highest;
    s.peak_frequency = s.radial.frequency[std::size_t(highest - s.radial.power.begin())];
  }
  s.low_frequency_power = mean_power_below(s.periodogram, s.principal_frequency / 2);
  return s;
}
