#ifndef PLENKO_RENDER_CENTROID_RINGS_H
#define PLENKO_RENDER_CENTROID_RINGS_H

#include "diagram/diagram.h"
#include "render/layer_arrays.h"
#include "render/view.h"

#include <cstdint>
#include <functional>
#include <vector>

// The rings around the centroids of the current cells, one pixel wide, in
// the colour given. A few thousand are drawn as lines from the layer's
// vertex array. Beyond that, twenty lines a ring would cost several times
// the rest of the frame, so the rings' outlines are walked pixel by pixel
// into a one-bit picture of the client area, which reaches OpenGL as one
// bitmap: the same 20-gons, to within the pixel a line rasteriser picks.
void draw_centroid_rings(Layer_arrays& layers, const Diagram& d, const View& view, float r,
                         float g, float b);
// The same around any centres, whose lines `ring_lines` gives when they are few.
void draw_centroid_rings(const std::vector<Diagram::Point>& centres,
                         const std::function<const std::vector<float>&()>& ring_lines,
                         const View& view, float r, float g, float b);

// The one-bit picture, rows from the bottom, leftmost pixel in the highest
// bit, rows padded to `row_bytes` (a multiple of four).
struct Ring_picture {
  int width = 0, height = 0;
  std::size_t row_bytes = 0;
  std::vector<std::uint8_t> bits;
};
Ring_picture ring_picture(const std::vector<Diagram::Point>& centres, const View& view);
// Over the whole viewport, whatever the projection.
void draw_ring_picture(const Ring_picture& picture, float r, float g, float b);

// Rings in the view beyond which they are drawn as a picture.
constexpr std::size_t rings_drawn_as_lines = 20000;

#endif
