#ifndef PLENKO_PICTURE_SVG_PAPER_H
#define PLENKO_PICTURE_SVG_PAPER_H

#include "diagram/dot_radius.h"
#include "diagram/run_description.h"

#include <optional>
#include <string>
#include <vector>

// A page's width and height in millimetres; a height of 0 makes the page
// as tall as the drawing on it needs.
struct Page_size {
  double width, height;
};

// How an SVG picture lies on paper, for a printer or a pen plotter: the
// window's export dialog, the batch mode and Python all fill this one
// description. Lengths on paper are in millimetres; a size in pixels is
// CSS pixels, 96 to the inch.
struct Svg_paper {
  enum Sizing {
    pixels,  // the domain's longer side `side` pixels long
    page,    // fitted, at its aspect, into the page within the margin
    scale,   // `mm_per_unit` millimetres to a domain unit, the page the domain's size
  };
  static constexpr double margin = 10;
  static constexpr double least_mm = 0.001;
  static constexpr double greatest_mm = 10000;

  Sizing sizing = pixels;
  int side = 1024;
  Page_size page_size{210, 297};
  double mm_per_unit = 100;

  // The stipples' dots: fixed, or by tone (see Dot_radius) around the
  // radius of a dot of the mean mass; none means 0.3 mean spacings. The
  // radii are kept within the bounds that are set.
  Dot_radius dots = Dot_radius::fixed;
  std::optional<double> dot_radius;
  std::optional<double> least_dot, greatest_dot;

  bool outline = false;  // the domain's boundary, as a rectangle
};

// A page by name, in any case: "A4", "A3", "letter", "WIDTHxHEIGHTmm"
// ("210x297mm") or "WIDTHmm", as tall as the drawing needs (height 0); the
// "mm" is optional. None for anything else or a side outside least_mm ..
// greatest_mm.
std::optional<Page_size> page_named(const std::string& name);
// The page's name as page_named takes it: "A4" for A4's size.
std::string page_name(const Page_size& page);
// The names page_named takes, for messages.
extern const char* const page_names;

// Where the picture lies: its width and height as SVG writes them, the
// domain rectangle with the page around it in domain units (viewBox), and
// how large a domain unit is in millimetres and in CSS pixels.
struct Svg_frame {
  std::string width, height;
  double x, y, w, h;  // viewBox, y downwards from the domain's top
  double mm_per_unit, pixels_per_unit;
};
Svg_frame svg_frame(const Svg_paper& paper, const Domain& domain);

// The width and height of the domain, in domain units.
struct Domain_size {
  double width, height;
};
Domain_size domain_size(const Domain& domain);

// The dots' radii in domain units, from `tone` (dot_radii's, the fixed
// radius for a cell of the mean mass) and `fixed`, the fixed radius they
// were made with, as the paper asks for them.
std::vector<double> dot_radii_on_paper(std::vector<double> tone, double fixed,
                                       const Svg_paper& paper, const Svg_frame& frame);

#endif
