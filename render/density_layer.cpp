#include "render/density_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the picture lies along one axis of the domain.
struct Axis {
  double period;       // of the torus along it; 0 in the square
  double corner;       // where the picture begins
  double side;         // of one of its pixels
  std::size_t pixels;  // of the picture along it
};

// For each client pixel centred at centres[i], the pixel of the level
// `shift` beneath it, or -1 where the picture is not.
std::vector<long> beneath(const Axis& axis, const std::vector<double>& centres,
                          std::size_t shift, std::size_t level_pixels)
{
  std::vector<long> index(centres.size(), -1);
  for (std::size_t i = 0; i < centres.size(); ++i) {
    double c = centres[i];
    if (axis.period > 0)
      c -= axis.period * std::floor(c / axis.period);
    const double u = (c - axis.corner) / axis.side;
    if (u >= 0 && u < double(axis.pixels))
      index[i] = long(std::min(std::size_t(u) >> shift, level_pixels - 1));
  }
  return index;
}

// The coarsest level whose pixels are no larger than the client's.
std::size_t level_for(const Grey_levels& greys, double picture_pixels_per_client_pixel)
{
  std::size_t k = 0;
  while (k + 1 < greys.count() && std::ldexp(1.0, int(k + 1)) <= picture_pixels_per_client_pixel)
    ++k;
  return k;
}

}  // namespace

Pixel_picture density_picture(const Grey_levels& greys, const Placed_density& placement,
                              const View& view)
{
  const int w = view.width(), h = view.height();
  Pixel_picture picture{w, h, std::vector<unsigned char>(std::size_t(w) * h * 3, 255)};
  const Domain& domain = placement.domain();
  const bool torus = domain.kind == Domain::periodic;
  const double side = placement.pixel();
  const std::size_t k = level_for(greys, 1 / (side * std::min(view.scale_x(), view.scale_y())));
  const Grey_levels::Level& level = greys.level(k);

  std::vector<double> xs(w), ys(h);
  for (int i = 0; i < w; ++i)
    xs[i] = view.to_domain(i + 0.5, 0).x;
  for (int j = 0; j < h; ++j)  // rows from the bottom, as OpenGL reads them
    ys[j] = view.to_domain(0, h - 1 - j + 0.5).y;
  const std::vector<long> columns = beneath(
      {torus ? domain.width() : 0, placement.origin().x, side, greys.level(0).width}, xs, k,
      level.width);
  const std::vector<long> rows = beneath(
      {torus ? domain.height : 0, placement.origin().y, side, greys.level(0).height}, ys, k,
      level.height);

  for (int j = 0; j < h; ++j) {
    if (rows[j] < 0)
      continue;
    unsigned char* out = &picture.rgb[std::size_t(j) * w * 3];
    for (int i = 0; i < w; ++i, out += 3)
      if (columns[i] >= 0)
        out[0] = out[1] = out[2] = level.at(std::size_t(rows[j]), std::size_t(columns[i]));
  }
  return picture;
}

const Pixel_picture& Density_layer::picture(const std::shared_ptr<const Grey_levels>& greys,
                                            const Placed_density& placement, const View& view)
{
  if (painted.lock() != greys || !(painted_domain == placement.domain()) || painted_view != view) {
    pixels = density_picture(*greys, placement, view);
    painted = greys;
    painted_domain = placement.domain();
    painted_view = view;
  }
  return pixels;
}
