#include "picture/picture.h"

#include "diagram/stipple_dots.h"
#include "picture/svg_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// "243.37 domain units, 0.787 of the Hilbert order's 309.06"
std::string travel_text(const Stipple_dots& s)
{
  char text[160];
  // With no curve travel to compare with, the ratio is given as 1 instead of dividing by zero.
  std::snprintf(text, sizeof text, "%.6g domain units, %.3f of the Hilbert order's %.6g", s.travel,
                s.curve_travel > 0 ? s.travel / s.curve_travel : 1.0, s.curve_travel);
  return text;
}

}  // namespace

// The domain at its own aspect, y upwards; the circles come in plotting
// order, so a plotter that draws them as they come follows the short path.
void save_stipple_svg(const Diagram& diagram, const Svg_paper& paper, const std::string& path)
{
  check_picture_format(path, {Picture_format::svg});
  const Svg_frame frame = svg_frame(paper, diagram.domain());
  const Stipple_dots stipples = stipple_dots(diagram, paper.dots);
  const std::vector<double> radii =
      dot_radii_on_paper(stipples.radii, fixed_dot_radius(diagram), paper, frame);
  Svg_text svg(path);
  start_svg_sheet(svg, frame, paper, diagram.domain());
  svg << "<!-- " << int(stipples.dots.size()) << " dots in plotting order: pen travel "
      << travel_text(stipples) << " -->\n"
      << "<g fill=\"#000000\">\n";
  for (std::size_t k = 0; k < stipples.dots.size(); ++k)
    svg << "<circle cx=\"" << float(stipples.dots[k].x) << "\" cy=\"" << float(stipples.dots[k].y)
        << "\" r=\"" << float(radii[k]) << "\"/>\n";
  svg << "</g>\n";
  end_svg_sheet(svg);
  svg.commit();
}
