#include "render/pixel_density.h"

#include "render/cells_by_sides.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Sums over any rectangle of pixels in four reads.
class Summed_area {
public:
  Summed_area(int width, int height) : w(width), table(std::size_t(width + 1) * (height + 1), 0) {}
  void add(int x, int y, double value) { table[index(x + 1, y + 1)] += value; }
  void integrate(int height)
  {
    for (int y = 1; y <= height; ++y)
      for (int x = 1; x <= w; ++x)
        table[index(x, y)] += table[index(x - 1, y)] + table[index(x, y - 1)] - table[index(x - 1, y - 1)];
  }
  // Over columns [x0, x1) and rows [y0, y1).
  double sum(int x0, int y0, int x1, int y1) const
  {
    return table[index(x1, y1)] - table[index(x0, y1)] - table[index(x1, y0)] + table[index(x0, y0)];
  }

private:
  std::size_t index(int x, int y) const { return std::size_t(y) * (w + 1) + x; }
  int w;
  std::vector<double> table;
};

// Per pixel: the generators, the pixel's share of the square, and, for the
// defect picture, the cells inside the square and those among them that are
// not hexagons. Rows count from the bottom.
struct Pixel_counts {
  Pixel_counts(int width, int height)
      : width(width), height(height), generators(width, height), square(width, height),
        inner(width, height), defects(width, height)
  {
  }
  int width, height;
  Summed_area generators, square, inner, defects;
};

Pixel_counts count_pixels(const Diagram& d, const Vertex_grid& grid, const View& view,
                          bool with_sides)
{
  const int w = view.width(), h = view.height();
  Pixel_counts counts(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const View::Xy p = view.to_domain(x + 0.5, h - 1 - y + 0.5);
      if (0 <= p.x && p.x <= 1 && 0 <= p.y && p.y <= d.domain().height)
        counts.square.add(x, y, 1);
    }
  if (d.dimension() >= 0) {
    grid.for_each(grid.reaching(view.visible()), [&](const Vertex_grid::Entry& e) {
      const View::Xy p = view.to_pixel(e.vertex->point().x(), e.vertex->point().y());
      const int x = int(std::floor(p.x)), y = h - 1 - int(std::floor(p.y));
      if (x < 0 || x >= w || y < 0 || y >= h)
        return;
      counts.generators.add(x, y, 1);
      if (!with_sides)
        return;
      const int sides = d.dimension() == 2 ? sides_inside(d, e.vertex) : 0;
      if (sides > 0) {
        counts.inner.add(x, y, 1);
        counts.defects.add(x, y, sides != 6);
      }
    });
  }
  for (Summed_area* table : {&counts.generators, &counts.square, &counts.inner, &counts.defects})
    table->integrate(h);
  return counts;
}

// Generators per pixel over the square, and how far around each pixel to
// pool so that about thirty fall in its square on average: few enough
// pixels that holes and clusters keep their shape, enough generators that
// chance leaves the grey within a fifth of its level.
double mean_per_pixel(const Diagram& d, const View& view)
{
  return double(d.number_of_vertices()) / (view.scale_x() * view.scale_y());
}

int pooling_radius(double mean)
{
  const double wanted = 30;
  if (mean <= 0)
    return 0;
  return std::max(0, int(std::ceil((std::sqrt(wanted / mean) - 1) / 2)));
}

// `colour(x0, y0, x1, y1, rgb)` over each pixel's pooled square, for the
// pixels of the square; the others are left white (the scissor keeps them
// off the margin).
template <class Colour>
Pixel_picture paint(const Pixel_counts& counts, int radius, Colour colour)
{
  Pixel_picture picture{counts.width, counts.height,
                        std::vector<unsigned char>(std::size_t(counts.width) * counts.height * 3, 255)};
  for (int y = 0; y < counts.height; ++y)
    for (int x = 0; x < counts.width; ++x) {
      if (counts.square.sum(x, y, x + 1, y + 1) == 0)
        continue;
      const int x0 = std::max(0, x - radius), x1 = std::min(counts.width, x + radius + 1);
      const int y0 = std::max(0, y - radius), y1 = std::min(counts.height, y + radius + 1);
      float rgb[3];
      if (!colour(x0, y0, x1, y1, rgb))
        continue;
      unsigned char* out = &picture.rgb[(std::size_t(y) * counts.width + x) * 3];
      for (int k = 0; k < 3; ++k)
        out[k] = static_cast<unsigned char>(std::lround(255 * std::clamp(rgb[k], 0.0f, 1.0f)));
    }
  return picture;
}

}  // namespace

Pixel_picture generator_density(const Diagram& d, const Vertex_grid& grid, const View& view)
{
  const Pixel_counts counts = count_pixels(d, grid, view, false);
  const double mean = mean_per_pixel(d, view);
  return paint(counts, pooling_radius(mean), [&](int x0, int y0, int x1, int y1, float rgb[3]) {
    const double pixels = counts.square.sum(x0, y0, x1, y1);
    const double ratio = counts.generators.sum(x0, y0, x1, y1) / (pixels * mean);
    const float grey = float(1 - std::min(ratio, 2.0) / 2);
    rgb[0] = rgb[1] = rgb[2] = grey;
    return true;
  });
}

Pixel_picture defect_share(const Diagram& d, const Vertex_grid& grid, const View& view)
{
  const Pixel_counts counts = count_pixels(d, grid, view, true);
  float six[3], defect[3];
  side_colour(6, six);
  side_colour(8, defect);
  return paint(counts, pooling_radius(mean_per_pixel(d, view)),
               [&](int x0, int y0, int x1, int y1, float rgb[3]) {
                 const double inner = counts.inner.sum(x0, y0, x1, y1);
                 if (inner == 0)
                   return false;
                 const double share = counts.defects.sum(x0, y0, x1, y1) / inner;
                 const float t = float(std::min(1.0, 2 * share));
                 for (int k = 0; k < 3; ++k)
                   rgb[k] = six[k] + t * (defect[k] - six[k]);
                 return true;
               });
}
