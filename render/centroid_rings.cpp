/*
 * Marks centres with small 20-sided rings, by one of two routes depending on how many fall in the
 * view. Up to the threshold the caller's line vertices are drawn; beyond it ring_picture sets the
 * outlines in a one-bit bitmap the size of the view, which is drawn in one go. The bitmap route
 * works out 16 stamps of pixel offsets per picture and copies the nearest one for each centre, so
 * no trigonometry is done per ring.
 */
#include "render/centroid_rings.h"

#include "render/view_drawing.h"
#include "render/viewport_bitmap.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

const double ring_radius = 0.005f;  // the float constant of the drawn rings, widened
const int ring_segments = 20;

struct Pixel_xy {
  double x, y;
};

// Window pixels from the bottom left, as the projection puts domain points.
Pixel_xy gl_pixel(const View& view, double x, double y)
{
  const View::Xy p = view.to_pixel(x, y);
  return {p.x, view.height() - p.y};
}

class One_bit_canvas {
public:
  explicit One_bit_canvas(Ring_picture& picture) : picture(picture) {}

  void set(long i, long j)
  {
    // Stamps of rings near an edge overhang the picture, so pixels outside it are dropped here.
    // Pixel i = 10 lands in byte 1 of its row as 0x80 >> 2 = 0x20.
    if (0 <= i && i < picture.width && 0 <= j && j < picture.height)
      picture.bits[std::size_t(j) * picture.row_bytes + std::size_t(i) / 8] |=
          std::uint8_t(0x80u >> (i % 8));
  }

private:
  Ring_picture& picture;
};

struct Pixel_offset {
  int di, dj;
};

// The pixels of one ring whose centre lies `fx`, `fy` into its pixel:
// every pixel its outline passes, sampled at least once a pixel along each
// side, as offsets from the centre's pixel.
std::vector<Pixel_offset> ring_stamp(const Pixel_xy (&corner)[ring_segments + 1], double fx, double fy)
{
  std::vector<Pixel_offset> stamp;
  for (int k = 0; k < ring_segments; ++k) {
    const double dx = corner[k + 1].x - corner[k].x, dy = corner[k + 1].y - corner[k].y;
    // A side with dx = 3.2 and dy = -1.5 takes 4 samples, 0.8 pixels apart in x, so no column is
    // jumped. The minimum of one keeps a ring smaller than a pixel visible. The side's end is left
    // to the next side, which starts there.
    const int steps = std::max(1, int(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
    for (int t = 0; t < steps; ++t)
      stamp.push_back({int(std::floor(fx + corner[k].x + dx * t / steps)),
                       int(std::floor(fy + corner[k].y + dy * t / steps))});
  }
  std::sort(stamp.begin(), stamp.end(), [](Pixel_offset a, Pixel_offset b) {
    return a.dj < b.dj || (a.dj == b.dj && a.di < b.di);
  });
  // Removes only adjacent repeats, hence the sort before it.
  stamp.erase(std::unique(stamp.begin(), stamp.end(),
                          [](Pixel_offset a, Pixel_offset b) { return a.di == b.di && a.dj == b.dj; }),
              stamp.end());
  return stamp;
}

std::size_t rings_in_view(const std::vector<Diagram::Point>& centres, const View& view)
{
  const View::Box box = view.visible();
  return std::size_t(std::count_if(centres.begin(), centres.end(), [&box](const Diagram::Point& c) {
    return box.x0 - ring_radius <= c.x() && c.x() <= box.x1 + ring_radius &&
           box.y0 - ring_radius <= c.y() && c.y() <= box.y1 + ring_radius;
  }));
}

}  // namespace

void draw_ring_picture(const Ring_picture& picture, float r, float g, float b)
{
  glColor3f(r, g, b);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  draw_bitmap_over_viewport(picture.width, picture.height, picture.bits.data());
}

Ring_picture ring_picture(const std::vector<Diagram::Point>& centres, const View& view)
{
  Ring_picture picture;
  picture.width = view.width();
  picture.height = view.height();
  // Whole 32-bit words, to match the unpack alignment of 4 used in drawing: 33 pixels take 64 / 32
  // * 4 = 8 bytes.
  picture.row_bytes = (std::size_t(std::max(picture.width, 0)) + 31) / 32 * 4;
  picture.bits.assign(picture.row_bytes * std::size_t(std::max(picture.height, 0)), 0);
  One_bit_canvas canvas(picture);
  // The view is affine: each corner lies a fixed number of pixels from the
  // ring's centre. Rings are stamped from outlines made for centres a
  // quarter of a pixel apart within their pixel.
  Pixel_xy corner[ring_segments + 1];
  const double step = 2 * CGAL_PI / ring_segments;
  for (int k = 0; k <= ring_segments; ++k)
    corner[k] = {ring_radius * std::cos(k * step) * view.scale_x(),
                 ring_radius * std::sin(k * step) * view.scale_y()};
  const int quarters = 4;
  std::vector<Pixel_offset> stamps[quarters][quarters];
  for (int qx = 0; qx < quarters; ++qx)
    for (int qy = 0; qy < quarters; ++qy)
      stamps[qx][qy] = ring_stamp(corner, (qx + 0.5) / quarters, (qy + 0.5) / quarters);
  const double reach = ring_radius * std::max(view.scale_x(), view.scale_y()) + 2;
  for (const Diagram::Point& c : centres) {
    const Pixel_xy centre = gl_pixel(view, c.x(), c.y());
    // Also keeps far centres from the casts to long below, which are undefined for values out of
    // range.
    if (centre.x < -reach || centre.y < -reach || centre.x > picture.width + reach ||
        centre.y > picture.height + reach)
      continue;
    const double i = std::floor(centre.x), j = std::floor(centre.y);
    // A fraction of 0.6 gives int(2.4) = 2, the stamp made for 0.625. The min matters when a tiny
    // negative coordinate less its floor of -1 rounds to 1, which would give index 4.
    const int qx = std::min(quarters - 1, int((centre.x - i) * quarters));
    const int qy = std::min(quarters - 1, int((centre.y - j) * quarters));
    for (const Pixel_offset& o : stamps[qx][qy])
      canvas.set(long(i) + o.di, long(j) + o.dj);
  }
  return picture;
}

void draw_centroid_rings(Layer_arrays& layers, const Diagram& d, const View& view, float r,
                         float g, float b)
{
  // Passed as a callable so that the layer's line array is asked for only when the rings are few
  // enough to use it.
  draw_centroid_rings(
      d.cell_centroids(), [&]() -> const std::vector<float>& { return layers.centroid_rings(d, view); },
      view, r, g, b);
}

void draw_centroid_rings(const std::vector<Diagram::Point>& centres,
                         const std::function<const std::vector<float>&()>& ring_lines,
                         const View& view, float r, float g, float b)
{
  if (rings_in_view(centres, view) <= rings_drawn_as_lines)
    draw_lines(ring_lines(), r, g, b);
  else
    draw_ring_picture(ring_picture(centres, view), r, g, b);
}
