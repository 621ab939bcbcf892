/*
 * Paints a spectrum pixel by pixel into one image of two square panels. periodogram_picture() lays
 * a Canvas over a black image and has the left panel filled from the periodogram and the right
 * from the radial curve; a panel whose data is empty stays black. Saving hands this painting to
 * write_image() as a callback, which encodes the result and writes the file.
 */
#include "picture/periodogram_picture.h"

#include "picture/image_encoding.h"
#include "picture/picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

struct Canvas {
  Rgb_image& image;

  void put(int x, int y, unsigned char grey) const
  {
    // Dots outside the image are dropped, so line() may spill its second pixel over an edge.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
      return;
    unsigned char* pixel = &image.rgb[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3];
    pixel[0] = pixel[1] = pixel[2] = grey;
  }

  // A line two pixels wide, a dot at every step of its longer extent.
  void line(double x0, double y0, double x1, double y1, unsigned char grey) const
  {
    // The extra step avoids a division by zero for a line of no length and keeps dots under a
    // pixel apart: an extent of 9.2 takes 11 steps.
    const int steps = int(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double t = double(s) / steps;
      const int x = int(std::lround(x0 + t * (x1 - x0))), y = int(std::lround(y0 + t * (y1 - y0)));
      put(x, y, grey);
      put(x + 1, y, grey);
      put(x, y + 1, grey);
      put(x + 1, y + 1, grey);
    }
  }
};

void draw_periodogram(const Periodogram& p, const Canvas& canvas, int side)
{
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) {
      // With 5 columns, a reach of 2 and a side of 100, pixel 50 falls in cell 2, which is kx 0.
      // Rows count down from ky_reach, so ky grows upwards.
      const int kx = std::min(p.columns() - 1, column * p.columns() / side) - p.kx_reach;
      const int ky = p.ky_reach - std::min(p.rows() - 1, row * p.rows() / side);
      const double power = p.at(kx, ky);
      // A power of 1 gives 0.5 and grey 128, a power of 3 gives 191; NaN is drawn black.
      const double grey = std::isnan(power) ? 0 : power / (1 + power);
      canvas.put(column, row, static_cast<unsigned char>(std::lround(255 * grey)));
    }
}

// The curve on a white panel from `left`, a tenth of its side as margin.
void draw_radial_curve(const Spectrum& s, const Canvas& canvas, int left, int side)
{
  for (int row = 0; row < side; ++row)
    for (int column = left; column < left + side; ++column)
      canvas.put(column, row, 255);
  const double margin = side / 10.0, room = side - 2 * margin;
  // At least 2, so the line at power 1 never lies above mid-panel; y() flattens greater powers
  // onto the top.
  const double top = std::max(2.0, 1.1 * s.peak);
  const auto x = [&](double f) { return left + margin + room * f / s.reach; };
  const auto y = [&](double power) { return side - margin - room * std::min(power, top) / top; };
  // The grey guides come first so that the black axes and curve cover them.
  canvas.line(x(0), y(1), x(s.reach), y(1), 190);
  canvas.line(x(s.principal_frequency), y(0), x(s.principal_frequency), y(top), 190);
  canvas.line(x(0), y(0), x(s.reach), y(0), 0);
  canvas.line(x(0), y(0), x(0), y(top), 0);
  const Radial_spectrum& r = s.radial;
  // Each segment joins a ring to the one before, so a single ring draws none.
  for (std::size_t ring = 1; ring < r.power.size(); ++ring)
    canvas.line(x(r.frequency[ring - 1]), y(r.power[ring - 1]), x(r.frequency[ring]),
                y(r.power[ring]), 0);
}

}  // namespace

Rgb_image periodogram_picture(const Spectrum& s, int side)
{
  Rgb_image image;
  image.width = 2 * side;
  image.height = side;
  image.rgb.assign(std::size_t(image.width) * std::size_t(image.height) * 3, 0);
  const Canvas canvas{image};
  if (!s.periodogram.power.empty())
    draw_periodogram(s.periodogram, canvas, side);
  if (!s.radial.power.empty())
    draw_radial_curve(s, canvas, side, side);
  return image;
}

void save_periodogram_picture(const Spectrum& spectrum, int side, const std::string& path)
{
  // Needed before write_image(), which encodes as PNG whatever is not named as JPEG.
  check_picture_format(path, {Picture_format::png, Picture_format::jpeg});
  write_image(path, [&] { return periodogram_picture(spectrum, side); });
}
