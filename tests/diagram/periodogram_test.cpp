#include "diagram/pair_correlation.h"
#include "diagram/periodogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>

namespace {

Domain torus(double height = 1)
{
  return Domain{Domain::periodic, height};
}

std::vector<Sample_point> white_noise(std::size_t n, double height, std::uint32_t seed)
{
  std::mt19937_64 source(seed);
  std::uniform_real_distribution<double> uniform;
  std::vector<Sample_point> points;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = uniform(source), y = uniform(source) * height;
    points.push_back({x, y});
  }
  return points;
}

// m x m points on the unit torus, shifted off the origin so that no sum
// starts from a phase of 0.
std::vector<Sample_point> square_lattice(int m)
{
  std::vector<Sample_point> points;
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < m; ++i)
      points.push_back({(i + 0.3) / m, (j + 0.7) / m});
  return points;
}

// m rows of m points each 1/m apart, every other row shifted by half of
// that: the hexagonal lattice, which fits the torus of height sqrt(3) / 2.
std::vector<Sample_point> hexagonal_lattice(int m)
{
  std::vector<Sample_point> points;
  const double row = std::sqrt(3.0) / 2 / m;
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < m; ++i)
      points.push_back({(i + 0.5 * (j % 2)) / m, (j + 0.5) * row});
  return points;
}

}  // namespace

// Independent uniform points have E P(k) = 1 at every frequency of the
// torus, and P is exponentially distributed about it, so a ring's mean of
// N independent vectors lies within a few 1 / sqrt(N) of 1, and its
// anisotropy near 0 dB. The tall torus checks the rings' frequencies in y.
TEST(Spectrum, of_white_noise_averages_one_over_every_ring)
{
  for (const double height : {1.0, 2.0}) {
    SCOPED_TRACE(height);
    const Spectrum s = spectrum(white_noise(2000, height, 11), torus(height));
    ASSERT_GT(s.radial.power.size(), 50u);
    double all = 0, weights = 0, anisotropy = 0, wide_rings = 0;
    for (std::size_t ring = 0; ring < s.radial.power.size(); ++ring) {
      const double n = double(s.radial.vectors[ring]);
      if (n >= 30)
        EXPECT_NEAR(s.radial.power[ring], 1, 5 / std::sqrt(n)) << "ring at " << s.radial.frequency[ring];
      all += s.radial.power[ring] * n;
      weights += n;
      if (n >= 100) {
        anisotropy += s.radial.anisotropy[ring];
        wide_rings += 1;
      }
    }
    EXPECT_NEAR(all / weights, 1, 5 / std::sqrt(weights));
    ASSERT_GT(wide_rings, 20);
    EXPECT_NEAR(anisotropy / wide_rings, 0, 0.5);
    EXPECT_NEAR(s.low_frequency_power, 1, 0.5);
  }
}

// Every point of an m x m lattice adds the same phase at frequencies that
// are multiples of m in both axes, and the phases cancel at all others: P
// is n at the Bragg peaks and 0 elsewhere.
TEST(Spectrum, of_a_square_lattice_has_its_bragg_peaks_at_multiples_of_its_side)
{
  const int m = 12;
  const Spectrum s = spectrum(square_lattice(m), torus());
  const Periodogram& p = s.periodogram;
  ASSERT_GE(p.kx_reach, 2 * m);
  ASSERT_GE(p.ky_reach, 2 * m);
  EXPECT_TRUE(std::isnan(p.at(0, 0)));
  for (int ky = -p.ky_reach; ky <= p.ky_reach; ++ky)
    for (int kx = -p.kx_reach; kx <= p.kx_reach; ++kx) {
      if (kx == 0 && ky == 0)
        continue;
      const bool bragg = kx % m == 0 && ky % m == 0;
      ASSERT_NEAR(p.at(kx, ky), bragg ? m * m : 0, 1e-6) << kx << ", " << ky;
    }
  // The first ring of peaks, the four vectors (+-m, 0) and (0, +-m), is
  // the radial spectrum's highest: two independent vectors of P = n among
  // the ring's others of 0.
  EXPECT_DOUBLE_EQ(s.peak_frequency, m);
  EXPECT_NEAR(s.low_frequency_power, 0, 1e-12);
}

TEST(Spectrum, cuts_its_reach_to_the_work_allowed_and_refuses_bad_settings)
{
  const Spectrum_settings far{100, 1, 1e8};
  const Spectrum s = spectrum(white_noise(2000, 1, 3), torus(), far);
  EXPECT_LE(double(s.points) * (s.periodogram.kx_reach + 1) * s.periodogram.rows(), far.most_terms);
  EXPECT_GT(double(s.points) * (s.periodogram.kx_reach + 2) * (s.periodogram.rows() + 2), far.most_terms);
  EXPECT_LT(s.reach, 100 * s.principal_frequency);
  EXPECT_EQ(s.radial.frequency.back(), std::floor(s.reach - 0.5));

  EXPECT_TRUE(spectrum({{0.5, 0.5}}, torus()).radial.power.empty());
  EXPECT_TRUE(std::isnan(spectrum({}, torus()).peak));
  for (const Spectrum_settings bad : {Spectrum_settings{0, 1}, Spectrum_settings{NAN, 1},
                                      Spectrum_settings{2, -1}, Spectrum_settings{2, INFINITY},
                                      Spectrum_settings{2, 1, 0}})
    EXPECT_THROW(spectrum(white_noise(10, 1, 3), torus(), bad), std::invalid_argument);
}

// Uniform points are as likely at any distance as the area there allows:
// g = 1, on the torus, and in the square once the pairs lost over its
// sides are allowed for.
TEST(Pair_correlation, of_uniform_points_is_near_one_in_the_square_and_on_the_torus)
{
  for (const Domain& domain : {torus(), Domain(), Domain::rectangle_of(0.5)}) {
    SCOPED_TRACE(domain.kind);
    const Pair_measures m = pair_measures(white_noise(4000, domain.height, 5), domain);
    ASSERT_EQ(m.rdf.g.size(), 60u);
    double mean = 0;
    for (const double g : m.rdf.g)
      mean += g / double(m.rdf.g.size());
    EXPECT_NEAR(mean, 1, 0.02);
    // The outer bins, where a square's sides lose most pairs.
    double outer = 0;
    for (std::size_t bin = 40; bin < 60; ++bin)
      outer += m.rdf.g[bin] / 20;
    EXPECT_NEAR(outer, 1, 0.02);
    EXPECT_NEAR(m.rdf.radius[0], m.rdf.bin_width / 2, 1e-15);
  }
}

TEST(Pair_correlation, normalises_the_least_distance_by_the_hexagonal_packing)
{
  const struct {
    const char* name;
    std::vector<Sample_point> points;
    Domain domain;
    double least, greatest;
  } cases[] = {
      {"hexagonal lattice", hexagonal_lattice(20), torus(std::sqrt(3.0) / 2), 1 - 1e-9, 1 + 1e-9},
      // 1/m over sqrt(2 / (sqrt(3) m^2)).
      {"square lattice", square_lattice(20), torus(), 0.9306, 0.9307},
      {"white noise", white_noise(1000, 1, 7), torus(), 0, 0.1},
      // Nearer across a side of the torus than within the period.
      {"across the side", {{0.01, 0.5}, {0.99, 0.5}, {0.5, 0.1}}, torus(), 0.02 / hexagonal_spacing(3, 1) - 1e-9,
       0.02 / hexagonal_spacing(3, 1) + 1e-9},
      // Farther apart than the buckets reach: every pair is tried.
      {"corners of the square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, Domain(), 1 / hexagonal_spacing(4, 1) - 1e-9,
       1 / hexagonal_spacing(4, 1) + 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double d = pair_measures(c.points, c.domain).normalised_minimum_distance;
    EXPECT_GE(d, c.least);
    EXPECT_LE(d, c.greatest);
  }
  EXPECT_TRUE(std::isnan(pair_measures({{0.5, 0.5}}, torus()).normalised_minimum_distance));
  EXPECT_THROW(pair_measures(square_lattice(3), torus(), {-1, 10}), std::invalid_argument);
  EXPECT_THROW(pair_measures(square_lattice(3), torus(), {3, 0}), std::invalid_argument);
}
