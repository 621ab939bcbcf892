#include "diagram/density.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// rho of a pixel of luminance l.
double darkness(float l, double gamma)
{
  return std::pow(1.0 - double(l), gamma) + Density::floor;
}

const Luminance_image& whole(const Luminance_image& image)
{
  if (image.values.size() != image.width * image.height)
    throw std::invalid_argument("the picture's values are not one a pixel");
  return image;
}

}  // namespace

Density::Density(const Luminance_image& image, double gamma)
    : Density(image.width, image.height, gamma,
              [width = image.width, row = whole(image).values.data()]() mutable {
                const float* next = row;
                row += width;
                return next;
              })
{
}

// Each run's sums start again at its left end, in coordinates from there:
// pixel i of a run covers [i, i + 1], whose moments about 0 are i + 1/2 and
// ((i + 1)^3 - i^3) / 3 = i^2 + i + 1/3 times its value. The total is
// summed from the bottom row up, whatever order the rows came in.
Density::Density(std::size_t columns, std::size_t rows, double gamma,
                 const std::function<const float*()>& next_row)
  : width(columns), height(rows)
{
  if (width == 0 || height == 0)
    throw std::invalid_argument("the picture has no pixels");
  if (!(gamma > 0 && std::isfinite(gamma)))
    throw std::invalid_argument("gamma must be a positive number");
  band_size = padded(width, block) * tile_rows;
  prefix.resize(padded(height, tile_rows) / tile_rows * band_size);
  for (std::size_t from_top = 0; from_top < height; ++from_top) {
    const std::size_t j = height - 1 - from_top;
    const float* luminance = next_row();
    Run_sums running{0, 0, 0};
    for (std::size_t k = 0; k < width; ++k) {
      if (!(0 <= luminance[k] && luminance[k] <= 1))
        throw std::invalid_argument("a luminance lies outside [0, 1]");
      const double i = double(k % block);
      if (i == 0)
        running = Run_sums{0, 0, 0};
      const double rho = darkness(luminance[k], gamma);
      running.mass += rho;
      running.first += rho * (i + 0.5);
      running.second += rho * (i * i + i + 1.0 / 3);
      prefix[index(j, k)] = running;
    }
  }
  for (std::size_t j = 0; j < height; ++j)
    total += row_mass(j);
}

Density::Row_integrals Density::whole_run(std::size_t row, std::size_t b, double about) const
{
  const std::size_t last = std::min((b + 1) * block, width) - 1;
  return shifted(sums(row, last), double(b * block) - about);
}

void Density::add_whole_runs(Row_integrals& r, std::size_t row, std::size_t first,
                             std::size_t last, double sign, double about) const
{
  for (std::size_t run = first; run < last; ++run) {
    const Row_integrals whole = whole_run(row, run, about);
    r.mass += sign * whole.mass;
    r.first += sign * whole.first;
    r.second += sign * whole.second;
  }
}

// Each line of the cache that holds them, once: within a run a row's sums
// lie side by side. A boundary of more pixels than fit in a few dozen lines
// has work enough to hide its waits.
void Density::prefetch(double row0, double row1, double column0, double column1) const
{
  const double top = double(height) - 1, right = double(width) - 1;
  const std::size_t j0 = std::size_t(std::clamp(std::floor(row0), 0.0, top));
  const std::size_t j1 = std::size_t(std::clamp(std::floor(row1), 0.0, top));
  const std::size_t k0 = std::size_t(std::clamp(std::floor(column0) - 1, 0.0, right));
  const std::size_t k1 = std::size_t(std::clamp(std::floor(column1), 0.0, right));
  constexpr std::size_t line = 64;
  if ((j1 - j0 + 1) * ((k1 - k0) * sizeof(Run_sums) / line + 2) > 64)
    return;
  for (std::size_t j = j0; j <= j1; ++j)
    for (std::size_t first = k0; first <= k1; first = (first / block + 1) * block) {
      const char* from = reinterpret_cast<const char*>(&sums(j, first));
      const char* to = reinterpret_cast<const char*>(&sums(j, std::min(k1, (first / block + 1) * block - 1)) + 1);
      for (; from < to; from += line)
        __builtin_prefetch(from);
      __builtin_prefetch(to - 1);
    }
}

double Density::row_mass(std::size_t row) const
{
  double m = 0;
  for (std::size_t b = 0; b < blocks(); ++b)
    m += whole_run(row, b, 0).mass;
  return m;
}

// The run's running sums, searched.
std::size_t Density::column_in_run(std::size_t row, std::size_t b, double mass) const
{
  const Run_sums* first = &sums(row, b * block);
  const Run_sums* last = &sums(row, std::min((b + 1) * block, width) - 1) + 1;
  const Run_sums* found =
      std::upper_bound(first, last, mass, [](double m, const Run_sums& s) { return m < s.mass; });
  return std::min(b * block + std::size_t(found - first), width - 1);
}
