#ifndef PLENKO_RENDER_OUTLINE_DRAWING_H
#define PLENKO_RENDER_OUTLINE_DRAWING_H

#include "diagram/run_description.h"
#include "render/view.h"

#include <memory>
#include <vector>

// The greys of the shade outside a polygon domain and of its outline, in
// the window and in every picture of it.
inline constexpr float outline_shade_grey = 0.82f;  // the margin's, so the domain stands out as the rectangle does
inline constexpr float outline_line_grey = 0.35f;

// A polygon domain as a window shows it: the rest of its rectangle shaded,
// over the cells that reach into it, and its outline drawn. Other domains
// have neither.
class Outline_drawing {
public:
  // The shade in the margin's grey, then the outline a darker one.
  void draw(const Domain& domain, const View& view, float line_width);

private:
  const std::vector<double>& outside(const std::shared_ptr<const Polygon_region>& region);

  std::shared_ptr<const Polygon_region> tessellated;
  std::vector<double> outside_triangles;  // x, y of each corner, in the domain
};

// The triangles that cover the rectangle [0,1] x [0,height] outside the
// region, by GLU's tessellator: the rectangle and every ring, counted
// even-odd.
std::vector<double> triangles_outside(const Polygon_region& region);

#endif
