#ifndef PLENKO_RUN_DESCRIPTION_H
#define PLENKO_RUN_DESCRIPTION_H

#include "diagram/convergence.h"
#include "diagram/polygon_region.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Where the generators live: a rectangle 1 wide and `height` tall. Bounded,
// it is the closed rectangle [0,1] x [0,height], the unit square when the
// height is 1; periodic, a flat torus, the period rectangle [0,1) x
// [0,height) whose opposite sides are identified; a polygon, the user's
// outline mapped into the rectangle [0,1] x [0,height] it just fits.
struct Domain {
  enum Kind { square, periodic, rectangle, polygon };
  static constexpr double least_height = 0.25;
  static constexpr double greatest_height = 4;

  Kind kind = square;
  double height = 1;  // the square's is 1
  std::shared_ptr<const Polygon_region> region;  // a polygon's alone

  // The bounded domain of that height: the square is the rectangle of
  // height 1, and there is one of it.
  static Domain rectangle_of(double height)
  {
    return height == 1 ? Domain() : Domain{rectangle, height};
  }

  // The polygon of an outline; throws std::invalid_argument for one
  // without area.
  static Domain polygon_of(Outline outline)
  {
    auto region = std::make_shared<const Polygon_region>(std::move(outline));
    const double h = region->height();
    return Domain{polygon, h, std::move(region)};
  }

  double width() const { return 1; }
  double area() const { return region ? region->area() : width() * height; }
  bool bounded() const { return kind != periodic; }
  // A bounded domain is closed, its top the float its points are clamped
  // to; a period rectangle holds each point once, so it leaves out its far
  // sides.
  bool contains(double x, double y) const
  {
    if (region)
      return region->contains(x, y);
    if (bounded())
      return 0 <= x && x <= 1 && 0 <= y && y <= static_cast<float>(height);
    return 0 <= x && x < 1 && 0 <= y && y < height;
  }
  bool operator==(const Domain& other) const
  {
    return kind == other.kind && height == other.height &&
           (region == other.region ||
            (region && other.region && region->outline() == other.region->outline()));
  }
};

// How a run relaxes the generators.
enum class Relaxation_method { lloyd, overrelaxed, quasi_newton, capacity };

// When "until converged" stops: on the gradient, or on the largest
// displacement of a step.
enum class Stop_rule { gradient, largest_displacement };

// What defines one run, whoever starts it: the domain, the density, the
// method and its parameters, the stop rule and the seed. The window and the
// batch mode both fill it and both read it, so the same description gives
// the same run in either.
struct Run_description {
  Domain domain;
  // The file a polygon's outline was read from; empty for any other
  // domain, and for an outline given otherwise.
  std::string domain_file;

  // The density the cells are weighed by: none (uniform), or a picture
  // whose darker pixels are denser, rho = (1 - luminance)^gamma plus a
  // floor (see Density). Relaxed generators lie as densely as the square
  // root of rho, so gamma 2 puts them, and a stipple's dots, in proportion
  // to the picture's darkness 1 - luminance; gamma 1 washes a photograph
  // out.
  static constexpr double least_gamma = 0.1;
  static constexpr double greatest_gamma = 10;
  std::string density_image;
  double gamma = 2;

  Relaxation_method method = Relaxation_method::lloyd;
  double omega = 1;              // over-relaxation, 1 <= omega < 2
  unsigned int memory = 7;       // pairs the quasi-Newton method remembers
  // How near its target each cell's mass comes under the capacity method,
  // relative to it; that method stops when both this and the gradient's
  // tolerance are met, whatever the stop rule.
  double mass_tolerance = default_mass_tolerance;

  Stop_rule stop_rule = Stop_rule::gradient;
  double tolerance = default_tolerance;  // in mean spacings 1 / sqrt(n)
  std::size_t most_steps = default_most_steps;

  std::optional<std::uint32_t> seed;  // none: the clock's
};

#endif
