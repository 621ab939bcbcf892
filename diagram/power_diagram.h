#ifndef PLENKO_POWER_DIAGRAM_H
#define PLENKO_POWER_DIAGRAM_H

#include "diagram/placed_density.h"
#include "diagram/power_cell.h"
#include "diagram/run_description.h"
#include "diagram/second_moment.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A generator with a weight, in units of squared distance: its power cell
// holds the points x whose power |x - p|^2 - w is least among all
// generators'. The position is a float, as every generator's; the weight a
// double, since the Newton step on the weights moves them by amounts far
// below a float's resolution of a weight that a strong density has made
// large, and each such amount moves a cell's sides.
struct Weighted_generator {
  float x, y;
  double weight = 0;
};

// The power diagram of weighted generators over a domain, bounded or the
// torus, kept as their regular triangulation, whose predicates are exact on
// the floats and doubles given. A generator whose power cell is empty is hidden by the
// triangulation; the full list stays here, so a hidden generator is kept,
// counted, and shows again when its weight rises.
class Power_diagram {
public:
  explicit Power_diagram(const Domain& domain, std::shared_ptr<const Density> density = nullptr);
  ~Power_diagram();
  Power_diagram(Power_diagram&&) noexcept;
  Power_diagram& operator=(Power_diagram&&) noexcept;

  // Throws std::invalid_argument, changing nothing, for a coordinate or a
  // weight that is not finite, or for weights that are not one per generator.
  void assign(std::vector<Weighted_generator> generators);
  void set_weights(const std::vector<double>& weights);

  const Domain& domain() const { return the_domain; }
  const Placed_density* density() const { return placed ? &*placed : nullptr; }
  // The integral of rho over the domain, its area when uniform.
  double mass() const;

  std::size_t size() const { return all.size(); }
  const std::vector<Weighted_generator>& generators() const { return all; }
  std::vector<double> weights() const;
  bool hidden(std::size_t i) const { return !visible[i]; }
  std::size_t hidden_count() const;

  // Generator i's power cell within the domain's rectangle (a polygon
  // domain's region cuts it where it is measured), or whole on the torus;
  // empty when it is hidden or misses the domain. A side across from a
  // copy of a generator on the torus names the generator.
  Power_cell cell(std::size_t i) const;
  // A cell's mass (area when uniform) and its moments about generator i.
  Moments_about moments(std::size_t i, const Power_cell& cell) const;
  // The integral of rho along the cell's side from corner k to the next.
  double side_mass(const Power_cell& cell, std::size_t k) const;

private:
  struct Triangulation;
  struct Offset {
    double x, y;
  };
  std::vector<Offset> copies() const;
  void triangulate();

  Domain the_domain;
  std::optional<Placed_density> placed;
  std::vector<Weighted_generator> all;
  std::vector<char> visible;
  std::unique_ptr<Triangulation> regular;
  double region_total = 0;  // a polygon domain's mass
};

// What a window shows and the batch mode prints of them: "3 hidden
// generators", or nothing when none is hidden.
std::string hidden_generators_text(std::size_t hidden);

#endif
