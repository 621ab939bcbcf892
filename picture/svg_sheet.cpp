/*
 * Writes what surrounds a picture's own elements. The start leaves a group open and the end closes
 * it together with the document, so each start needs its end, after the last element.
 */
#include "picture/svg_sheet.h"

namespace {

// A fine pen's line, whatever the scale.
constexpr double outline_mm = 0.25;

}  // namespace

void start_svg_sheet(Svg_text& svg, const Svg_frame& frame, const Svg_paper& paper,
                     const Domain& domain)
{
  const Domain_size d = domain_size(domain);
  // The matrix turns y into height - y: in a domain 2 high, 0.5 lands at 1.5.
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << frame.width << "\" height=\""
      << frame.height << "\" viewBox=\"" << frame.x << " " << frame.y << " " << frame.w << " "
      << frame.h << "\">\n"
      << "<rect x=\"" << frame.x << "\" y=\"" << frame.y << "\" width=\"" << frame.w
      << "\" height=\"" << frame.h << "\" fill=\"#ffffff\"/>\n"
      << "<g transform=\"matrix(1 0 0 -1 0 " << d.height << ")\">\n";
  // At 100 mm to a unit, the 0.25 mm line is 0.0025 units wide.
  if (paper.outline)
    svg << "<path class=\"outline\" fill=\"none\" stroke=\"#000000\" stroke-width=\""
        << outline_mm / frame.mm_per_unit << "\" d=\"M0 0H" << d.width << "V" << d.height
        << "H0Z\"/>\n";
}

void end_svg_sheet(Svg_text& svg)
{
  svg << "</g>\n</svg>\n";
}
