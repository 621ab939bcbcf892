#ifndef PLENKO_TESTS_RENDER_SHAPE_CHECKS_H
#define PLENKO_TESTS_RENDER_SHAPE_CHECKS_H

#include "tests/render/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Shapes in domain units. A check passes when the picture shows each shape
// where it lies in the view, in the colour, and nothing else in that colour.
struct Stretch { double x0, y0, x1, y1; };
struct Circle { double x, y, radius; };

inline double distance_to(const Stretch& s, double x, double y)
{
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double t = std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy));
}

inline double distance_to(const Circle& c, double x, double y)
{
  return std::abs(std::hypot(x - c.x, y - c.y) - c.radius);
}

inline void expect_only(const Picture& picture, Rgb colour, const std::vector<Stretch>& lines,
                        const std::vector<Circle>& circles, double tolerance_px)
{
  const double tolerance = tolerance_px / picture.size;
  const auto near_a_shape = [&](double x, double y) {
    for (const Stretch& s : lines)
      if (distance_to(s, x, y) <= tolerance)
        return true;
    for (const Circle& c : circles)
      if (distance_to(c, x, y) <= tolerance)
        return true;
    return false;
  };
  const int strays = picture.count_where(colour, [&](double px, double py) {
    return !near_a_shape(px / picture.size, py / picture.size);
  });
  EXPECT_EQ(strays, 0) << "pixels of " << colour << " away from every expected shape";
}

// Samples a shape densely inside the view, away from the window's edge, and
// reports the first sample with no pixel of the colour within `radius_px`.
template <class At>
void expect_traced(const Picture& picture, Rgb colour, int samples, At at, double radius_px = 1.0)
{
  const double margin = 2.0 / picture.size;
  int missing = 0;
  double first_x = 0, first_y = 0;
  for (int k = 0; k <= samples; ++k) {
    double x, y;
    at(double(k) / samples, x, y);
    if (x < margin || x > 1 - margin || y < margin || y > 1 - margin || picture.has_near(x, y, colour, radius_px))
      continue;
    if (missing++ == 0)
      first_x = x, first_y = y;
  }
  EXPECT_EQ(missing, 0) << colour << " missing first near (" << first_x << ", " << first_y << ")";
}

// Rasterisation leaves out the last pixel of a line, so where every line
// at a point ends there, the nearest pixel may be one diagonal step away.
inline void expect_lines(const Picture& picture, Rgb colour, const std::vector<Stretch>& lines,
                         double radius_px = 1.0)
{
  for (const Stretch& s : lines)
    expect_traced(
        picture, colour, 200,
        [&](double t, double& x, double& y) {
          x = s.x0 + t * (s.x1 - s.x0);
          y = s.y0 + t * (s.y1 - s.y0);
        },
        radius_px);
  expect_only(picture, colour, lines, {}, 1.5);
}

inline void expect_circles(const Picture& picture, Rgb colour, const std::vector<Circle>& circles)
{
  for (const Circle& c : circles)
    expect_traced(picture, colour, 720, [&](double t, double& x, double& y) {
      x = c.x + c.radius * std::cos(2 * M_PI * t);
      y = c.y + c.radius * std::sin(2 * M_PI * t);
    });
  expect_only(picture, colour, {}, circles, 2.0);
}

#endif
