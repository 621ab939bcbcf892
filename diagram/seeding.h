#ifndef PLENKO_SEEDING_H
#define PLENKO_SEEDING_H

#include "diagram/random_source.h"

#include <cmath>
#include <vector>

// Coordinates k / 32767 reach both sides of the square: a draw of 0 lands on
// the left or bottom side, a draw of 32767 on the right or top.
inline float random_coordinate()
{
  return static_cast<float>(double(random_source().draw()) / Random_source::max_draw);
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::generate_random(unsigned int count, bool clear_first)
{
  if (clear_first)
    this->clear();
  std::vector<Point> points;
  points.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    const float y = random_coordinate();  // y is drawn first
    const float x = random_coordinate();
    points.emplace_back(x, y);
  }
  insert_generators(points.begin(), points.end());
}

// Cell centres of the largest n x n grid with n * n <= count, produced by
// repeated float addition of the step, so they carry its accumulated rounding.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::generate_grid(unsigned int count, bool clear_first)
{
  if (clear_first)
    this->clear();
  const unsigned int n = static_cast<unsigned int>(std::sqrt(double(count)));
  if (n == 0)
    return;
  const float nf = static_cast<float>(n);
  const float step = static_cast<float>(1.0 / nf);
  const float offset = static_cast<float>(0.5 / nf);

  std::vector<Point> points;
  points.reserve(std::size_t(n) * n);
  float x = offset;
  for (unsigned int column = 0; column < n; ++column, x += step) {
    float y = offset;
    for (unsigned int row = 0; row < n; ++row, y += step)
      points.emplace_back(x, y);
  }
  insert_generators(points.begin(), points.end());
}

// Every bulk insertion (seeding and the Lloyd rebuild) goes through here.
// Points already present are merged with the existing generator.
template <class Gt, class Tds>
template <class InputIterator>
void Plenko<Gt, Tds>::insert_generators(InputIterator first, InputIterator last)
{
  for (; first != last; ++first)
    this->insert(*first);
}

#endif
