#ifndef PLENKO_PLACED_DENSITY_H
#define PLENKO_PLACED_DENSITY_H

#include "diagram/density.h"
#include "diagram/density_moments.h"
#include "diagram/run_description.h"
#include "diagram/second_moment.h"

#include <boost/container/small_vector.hpp>

#include <memory>
#include <vector>

// A density's picture fitted into a domain's rectangle, bounded or the
// torus's period, keeping its aspect and centred: the rest of the
// rectangle counts as white, the floor. On the torus the density repeats
// with the period.
class Placed_density {
public:
  typedef boost::container::small_vector<Pixel_point, 16> Polygon;

  Placed_density(std::shared_ptr<const Density> density, const Domain& domain);

  const Density& density() const { return *picture; }
  const Domain& domain() const { return the_domain; }
  const std::shared_ptr<const Density>& shared() const { return picture; }
  // The integral of rho over the domain.
  double mass() const { return domain_mass; }

  // A pixel's side and the picture's lower left corner, in the domain.
  double pixel() const { return side; }
  Pixel_point origin() const { return corner; }
  Pixel_point to_pixels(double x, double y) const
  {
    return {(x - corner.x) * per_side, (y - corner.y) * per_side};
  }

  // The mass of a convex cell and its moments about its generator g, in
  // the domain's units. On the torus the cell may reach beyond the period:
  // each part is weighed where it wraps to. `ahead` is the generator of a
  // cell to be weighed a few cells on, whose pixels are asked for meanwhile.
  template <class Corners, class Point>
  Moments_about moments(const Corners& cell, const Point& g, const Point& ahead) const
  {
    Polygon polygon;
    for (const auto& c : cell)
      polygon.push_back(Pixel_point{double(c.x()), double(c.y())});
    return moments_of(polygon, Pixel_point{double(g.x()), double(g.y())},
                      to_pixels(double(ahead.x()), double(ahead.y())));
  }

private:
  Moments_about moments_of(const Polygon& cell, const Pixel_point& g, const Pixel_point& ahead) const;
  Moments_about within_period(const Polygon& cell, const Pixel_point& g,
                              const Pixel_point& ahead) const;

  std::shared_ptr<const Density> picture;
  Domain the_domain;
  double side;
  double per_side;  // every cell's corners are taken to pixels: a product is quicker
  Pixel_point corner;
  double domain_mass;
};

#endif
