#ifndef PLENKO_TRAJECTORY_RASTER_H
#define PLENKO_TRAJECTORY_RASTER_H

#include "diagram/trajectory.h"

#include <cstdint>
#include <vector>

// Where domain points land in a window: window x = a x + b y + c and
// window y = d x + e y + f, in pixels from the bottom left of a picture of
// width x height pixels.
struct Raster_frame {
  double a, b, c, d, e, f;
  int width, height;
  int row_alignment;  // bytes

  bool operator==(const Raster_frame& o) const
  {
    return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f &&
           width == o.width && height == o.height && row_alignment == o.row_alignment;
  }
  bool operator!=(const Raster_frame& o) const { return !(*this == o); }
};

// The trajectory as a one-bit picture, one bit a pixel, rows from the
// bottom, leftmost pixel in the highest bit: a hundred million points a
// software renderer would take a minute to draw become one bitmap. Each
// point sets the pixel that a point of size 1 covers, the one its window
// coordinates fall in. Points recorded since the last update are added to
// the picture; a new frame or a cleared trajectory starts it afresh.
template <class Point>
class Trajectory_raster {
public:
  const std::vector<std::uint8_t>& bits() const { return picture; }
  std::size_t row_bytes() const { return stride; }

  void update(const Trajectory<Point>& trajectory, const Raster_frame& frame)
  {
    if (frame != shown || trajectory.generation() != generation ||
        trajectory.size() < points_set)
      start_afresh(trajectory, frame);
    std::size_t skip = points_set;
    for (const auto& run : trajectory.runs()) {
      if (skip >= run.size()) {
        skip -= run.size();
        continue;
      }
      for (auto p = run.begin() + skip; p != run.end(); ++p)
        set_pixel_under(*p);
      skip = 0;
    }
    points_set = trajectory.size();
  }

private:
  void start_afresh(const Trajectory<Point>& trajectory, const Raster_frame& frame)
  {
    shown = frame;
    generation = trajectory.generation();
    points_set = 0;
    const std::size_t bytes = (std::size_t(frame.width) + 7) / 8;
    const std::size_t align = std::size_t(frame.row_alignment);
    stride = (bytes + align - 1) / align * align;
    picture.assign(stride * std::size_t(frame.height), 0);
  }

  void set_pixel_under(const Point& p)
  {
    const double x = shown.a * p.x() + shown.b * p.y() + shown.c;
    const double y = shown.d * p.x() + shown.e * p.y() + shown.f;
    if (!(0 <= x && x < shown.width && 0 <= y && y < shown.height))
      return;
    const std::size_t i = std::size_t(x), j = std::size_t(y);
    picture[j * stride + i / 8] |= std::uint8_t(0x80u >> (i % 8));
  }

  std::vector<std::uint8_t> picture;
  std::size_t stride = 0;
  Raster_frame shown{};
  std::size_t generation = 0;
  std::size_t points_set = 0;
};

#endif
