#ifndef PLENKO_SPECTRUM_H
#define PLENKO_SPECTRUM_H

#include "diagram/run_description.h"

#include <cstddef>
#include <vector>

// Blue-noise measures of n points in the domain's rectangle [0,1] x [0,H],
// read as the sampling literature reads them: the periodogram and its
// radial average, normalised so that white noise is 1.

struct Sample_point {
  double x, y;
};

// The spacing of the hexagonal packing of n points over an area A,
// sqrt(2 A / (sqrt(3) n)): the largest least distance n points can keep.
// The principal frequency is that packing's: its first ring of Bragg peaks,
// 2 / (sqrt(3) spacing), about 1.07 sqrt(n / A), near which blue noise has
// its peak.
double hexagonal_spacing(std::size_t n, double area);
double principal_frequency(std::size_t n, double area);

// The periodogram P(k) = |sum_j exp(-2 pi i k.x_j)|^2 / n at the frequency
// vectors k = (kx, ky / H) of whole kx and ky, |kx| <= kx_reach and
// |ky| <= ky_reach. On the torus these are exactly its frequencies; in a
// bounded rectangle the same sum is taken over the points as they are.
// P(0) = n says only how many points there are, and is left out as NaN.
struct Periodogram {
  int kx_reach = 0, ky_reach = 0;
  double height = 1;
  std::vector<double> power;  // row by row from ky = -ky_reach, kx from -kx_reach

  int columns() const { return 2 * kx_reach + 1; }
  int rows() const { return 2 * ky_reach + 1; }
  double at(int kx, int ky) const
  {
    return power[std::size_t(ky + ky_reach) * std::size_t(columns()) + std::size_t(kx + kx_reach)];
  }
};

// P averaged over rings of frequency ring_width wide, centred on its
// multiples, of the independent half of the frequency vectors (P(-k) is
// P(k)); anisotropy is the variance of P over the ring over its mean
// squared, in dB: 0 for white noise, far below for an isotropic spectrum.
// Rings that hold no frequency vector are left out; one of a single vector
// has no variance, NaN.
struct Radial_spectrum {
  double ring_width = 1;
  std::vector<double> frequency, power, anisotropy;
  std::vector<std::size_t> vectors;
};

// The direct sum costs one complex product and sum per point and frequency
// vector; past `most_terms` of them the reach is cut down until it fits, so
// that 10^5 points take seconds, not minutes. At 10^4 points the default
// reach fits.
constexpr double most_spectrum_terms = 4e10;

// What the settings ask for: frequencies up to `reach` principal
// frequencies, in rings `ring_width` wide, in cycles per unit length.
struct Spectrum_settings {
  double reach = 2.5;
  double ring_width = 1;
  double most_terms = most_spectrum_terms;
};

struct Spectrum {
  std::size_t points = 0;
  double principal_frequency = 0;  // of the hexagonal packing of the points
  double reach = 0;                // in cycles per unit length, after any cut
  Periodogram periodogram;
  Radial_spectrum radial;
  // The highest ring and where it lies; the mean of P at the vectors below
  // half the principal frequency, near 0 for blue noise. NaN without them.
  double peak, peak_frequency, low_frequency_power;
};

// The spectrum of the points; with fewer than two there is none, no ring.
// Throws std::invalid_argument for settings that are not positive numbers.
Spectrum spectrum(const std::vector<Sample_point>& points, const Domain& domain,
                  const Spectrum_settings& settings = {});

#endif
