#include "picture/picture.h"

#include "diagram/stipple_dots.h"
#include "picture/svg_text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// "243.37 domain units, 0.787 of the Hilbert order's 309.06"
std::string travel_text(const Stipple_dots& s)
{
  char text[160];
  std::snprintf(text, sizeof text, "%.6g domain units, %.3f of the Hilbert order's %.6g", s.travel,
                s.curve_travel > 0 ? s.travel / s.curve_travel : 1.0, s.curve_travel);
  return text;
}

}  // namespace

Picture_size picture_size(const Domain& domain, int side)
{
  const double h = domain.height;
  if (h <= 1)
    return {side, std::max(1, int(side * h + 0.5))};
  return {std::max(1, int(side / h + 0.5)), side};
}

// The domain at its own aspect, y upwards; the circles come in plotting
// order, so a plotter that draws them as they come follows the short path.
void save_stipple_svg(const Diagram& diagram, Dot_radius radius, int side, const std::string& path)
{
  check_picture_format(path, {Picture_format::svg});
  const Stipple_dots stipples = stipple_dots(diagram, radius);
  const Picture_size size = picture_size(diagram.domain(), side);
  const float h = float(diagram.domain().height);
  Svg_text svg(path);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size.width << "\" height=\""
      << size.height << "\" viewBox=\"0 0 1 " << h << "\">\n"
      << "<!-- " << int(stipples.dots.size()) << " dots in plotting order: pen travel "
      << travel_text(stipples) << " -->\n"
      << "<rect width=\"1\" height=\"" << h << "\" fill=\"#ffffff\"/>\n"
      << "<g fill=\"#000000\" transform=\"matrix(1 0 0 -1 0 " << h << ")\">\n";
  for (std::size_t k = 0; k < stipples.dots.size(); ++k)
    svg << "<circle cx=\"" << float(stipples.dots[k].x) << "\" cy=\"" << float(stipples.dots[k].y)
        << "\" r=\"" << float(stipples.radii[k]) << "\"/>\n";
  svg << "</g>\n</svg>\n";
  svg.commit();
}
