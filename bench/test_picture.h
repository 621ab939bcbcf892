/*
 * Paints a synthetic picture from a formula, and wraps a 4096 x 4096 one in a density that the
 * first call builds and later calls share.
 */
#ifndef PLENKO_BENCH_TEST_PICTURE_H
#define PLENKO_BENCH_TEST_PICTURE_H

#include "diagram/density.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Something to stipple at every scale: soft dark discs over a gradient,
// with ripples a few pixels wide across it.
inline Luminance_image test_picture(std::size_t side)
{
  Luminance_image image{side, side, {}};
  image.values.reserve(side * side);
  const double discs[][3] = {{0.3, 0.35, 0.12}, {0.7, 0.6, 0.2}, {0.45, 0.8, 0.07}};
  for (std::size_t row = 0; row < side; ++row)
    for (std::size_t column = 0; column < side; ++column) {
      const double x = (column + 0.5) / double(side), y = (row + 0.5) / double(side);
      double dark = 0.3 * x + 0.05 * std::sin(400 * x * y);
      for (const auto& d : discs) {
        const double r2 = ((x - d[0]) * (x - d[0]) + (y - d[1]) * (y - d[1])) / (d[2] * d[2]);
        dark += 0.6 * std::exp(-r2);
      }
      // Near the left edge a ripple can outweigh the gradient: at x = 0.012, y = 1, dark is about
      // 0.0036 - 0.05, and the clamp brings 1.046 down to 1.
      image.values.push_back(float(std::clamp(1 - dark, 0.0, 1.0)));
    }
  return image;
}

inline std::shared_ptr<const Density> test_density()
{
  static const std::shared_ptr<const Density> density =
      std::make_shared<Density>(test_picture(4096), 1.0);
  return density;
}

#endif
