/*
 * Turns the paper asked for into the measures of an SVG drawing. page_named() and page_name()
 * translate between page sizes and their text, svg_frame() derives the visible rectangle in domain
 * units, its printed size and the scale, and dot_radii_on_paper() uses that scale to bring limits
 * in millimetres into domain units. The frame must therefore be computed before the radii. A page
 * height of 0 stands throughout for a height that follows from the domain.
 */
#include "picture/svg_paper.h"

#include "files/lower_case.h"
#include "picture/picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double mm_per_inch = 25.4;
constexpr double pixels_per_inch = 96;

std::optional<double> millimetres(const std::string& text)
{
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be one number, without blanks or a unit. The range test is negated so that
  // "nan", which from_chars accepts, is refused too.
  if (text.empty() || stop != end || error != std::errc() ||
      !(Svg_paper::least_mm <= value && value <= Svg_paper::greatest_mm))
    return std::nullopt;
  return value;
}

// The shortest digits that read back as the same number.
std::string shortest(double value)
{
  char digits[32];
  // to_chars writes no terminating NUL, so the string is built from its end pointer; 32 characters
  // hold any double in shortest form.
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

const char* const page_names = "A4, A3, letter, WIDTHxHEIGHTmm or WIDTHmm";

namespace {

struct Named_page {
  const char* name;
  Page_size size;
};
constexpr Named_page named_pages[] = {{"A4", {210, 297}}, {"A3", {297, 420}}, {"letter", {215.9, 279.4}}};

}  // namespace

std::optional<Page_size> page_named(const std::string& name)
{
  std::string text = lower_case(name);
  for (const Named_page& page : named_pages)
    if (text == lower_case(page.name))
      return page.size;
  // The unit is optional, so "210x297" reads like "210x297mm". A bare "mm" is left alone and then
  // fails as a number.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, "mm") == 0)
    text.resize(text.size() - 2);
  const std::size_t by = text.find('x');
  const std::optional<double> width = millimetres(text.substr(0, by));
  if (by == std::string::npos)
    return width ? std::optional<Page_size>(Page_size{*width, 0}) : std::nullopt;
  const std::optional<double> height = millimetres(text.substr(by + 1));
  if (!width || !height)
    return std::nullopt;
  return Page_size{*width, *height};
}

std::string page_name(const Page_size& page)
{
  // Sizes are compared exactly and upright: 210 by 297 is "A4", while 297 by 210 becomes
  // "297x210mm".
  for (const Named_page& named : named_pages)
    if (named.size.width == page.width && named.size.height == page.height)
      return named.name;
  if (page.height == 0)
    return shortest(page.width) + "mm";
  return shortest(page.width) + "x" + shortest(page.height) + "mm";
}

Domain_size domain_size(const Domain& domain)
{
  return {domain.width(), domain.height};
}

namespace {

// Within the margins, or on half the page where they would take more.
double room(double page_side)
{
  // Half the page wins once the side is under four margins, so the room stays positive on a small
  // page.
  return std::max(page_side - 2 * Svg_paper::margin, page_side / 2);
}

// The domain centred, the page's room around it shared out evenly; a page
// of no height is as tall as the domain within the margins.
void on_page(Svg_frame& frame, const Page_size& page, const Domain_size& d)
{
  const double across = room(page.width) / d.width;
  // The smaller scale lets the domain fit both ways.
  frame.mm_per_unit = page.height > 0 ? std::min(across, room(page.height) / d.height) : across;
  // A page 100 wide with room for 80 and a domain of 2 by 1 give a scale of 40 and a height of 40
  // + 20 = 60, the spare of the width repeated.
  const double height = page.height > 0 ? page.height : d.height * across + page.width - room(page.width);
  frame.w = page.width / frame.mm_per_unit;
  frame.h = height / frame.mm_per_unit;
  // Continuing that example, the frame is 2.5 units wide and starts at -0.25, half the spare
  // before the domain.
  frame.x = -(frame.w - d.width) / 2;
  frame.y = -(frame.h - d.height) / 2;
  frame.width = shortest(page.width) + "mm";
  frame.height = shortest(height) + "mm";
}

}  // namespace

// In pixels or at a scale the picture is the domain alone.
Svg_frame svg_frame(const Svg_paper& paper, const Domain& domain)
{
  const Domain_size d = domain_size(domain);
  const double mm_per_pixel = mm_per_inch / pixels_per_inch;
  Svg_frame frame{};
  frame.w = d.width;
  frame.h = d.height;
  if (paper.sizing == Svg_paper::pixels) {
    const Picture_size size = picture_size(domain, paper.side);
    // A side of 960 pixels over a domain 2 units long is 480 pixels, or 127 mm, a unit.
    frame.mm_per_unit = paper.side / std::max(d.width, d.height) * mm_per_pixel;
    frame.width = std::to_string(size.width);
    frame.height = std::to_string(size.height);
  } else if (paper.sizing == Svg_paper::scale) {
    frame.mm_per_unit = paper.mm_per_unit;
    frame.width = shortest(d.width * paper.mm_per_unit) + "mm";
    frame.height = shortest(d.height * paper.mm_per_unit) + "mm";
  } else {
    on_page(frame, paper.page_size, d);
  }
  frame.pixels_per_unit = frame.mm_per_unit / mm_per_pixel;
  return frame;
}

std::vector<double> dot_radii_on_paper(std::vector<double> radii, double fixed,
                                       const Svg_paper& paper, const Svg_frame& frame)
{
  const double mm = frame.mm_per_unit;
  // Scales all dots so that one of radius `fixed` comes out at the radius asked for: 1 mm at 2 mm
  // a unit with `fixed` 0.25 gives 1 / 2 / 0.25 = 2.
  const double stretch = paper.dot_radius && fixed > 0 ? *paper.dot_radius / mm / fixed : 1;
  const double least = paper.least_dot ? *paper.least_dot / mm : 0;
  const double greatest = paper.greatest_dot ? *paper.greatest_dot / mm : INFINITY;
  // clamp needs its lower bound no greater than its upper, so the least size wins where the two
  // limits cross. Order and count are kept, as callers match radii to dots by index.
  for (double& r : radii)
    r = std::clamp(r * stretch, least, std::max(least, greatest));
  return radii;
}
