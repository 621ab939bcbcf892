/*
 * Builds a power diagram of its own from the generators for each call, then either reports its
 * cells under the weights given or solves for the weights that give the cells their target masses.
 * The Diagram is only read, and the weights found go back to the script, not into it. The order
 * counts: weights are set or solved first, and masses and centroids are read from measures that
 * belong to them. Nothing here releases the interpreter lock.
 */
#include "python/power_calls.h"

#include "diagram/equal_masses.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

py::array_t<double> column(const std::vector<double>& values)
{
  py::array_t<double> a(py::ssize_t(values.size()));
  std::copy(values.begin(), values.end(), a.mutable_data());
  return a;
}

// The generators in the order of points, unweighted. A polygon domain's
// diagram works in a box of its own, whose weights, masses and corners are
// not the user's: its capacity runs go through minimise().
Power_diagram power_diagram_of(const Diagram& d)
{
  if (d.domain().kind == Domain::polygon)
    throw py::value_error("weights and power cells take the square, a rectangle or the torus; "
                          "a polygon domain relaxes by minimise(method=\"capacity\")");
  Power_diagram p(d.domain(), d.shared_density());
  // The walk fixes the numbering: index i in the power diagram, and in the arrays made from it, is
  // the i-th finite vertex.
  std::vector<Weighted_generator> g;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    g.push_back({v->point().x(), v->point().y(), 0});
  p.assign(std::move(g));
  return p;
}

std::vector<double> numbers(const py::object& given, const char* what)
{
  // A failed conversion gives an empty handle, so that is tested before ndim(). The C-style flag
  // makes the data contiguous, by a copy for a view such as w[::2], which the pointer range below
  // relies on. The length is not judged here, as the number of generators is not known.
  const auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(given);
  if (!a || a.ndim() != 1)
    throw py::value_error(std::string(what) + " must be a sequence of numbers, one per generator");
  return std::vector<double>(a.data(), a.data() + a.size());
}

py::array_t<double> rows(const std::vector<Power_cell::Corner>& corners)
{
  py::array_t<double> a({py::ssize_t(corners.size()), py::ssize_t(2)});
  auto r = a.mutable_unchecked<2>();
  // Corners are written without conversion: power_diagram_of has already turned away polygon
  // domains, whose coordinates would need it.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    r(py::ssize_t(i), 0) = corners[i].x;
    r(py::ssize_t(i), 1) = corners[i].y;
  }
  return a;
}

}  // namespace

py::dict power_cells_of(const Diagram& d, const py::object& weights)
{
  Power_diagram p = power_diagram_of(d);
  p.set_weights(numbers(weights, "weights"));
  std::vector<Power_cell::Corner> corners;
  py::array_t<std::int64_t> starts(py::ssize_t(p.size() + 1));
  py::array_t<bool> hidden(py::ssize_t(p.size()));
  std::vector<double> masses;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // The start is noted before the cell's corners are added, so a cell without corners shares its
    // start with the next: 4, 0 and 5 corners give 0, 4, 4, 9.
    starts.mutable_data()[i] = std::int64_t(corners.size());
    hidden.mutable_data()[i] = p.hidden(i);
    const Power_cell cell = p.cell(i);
    corners.insert(corners.end(), cell.corners.begin(), cell.corners.end());
  }
  starts.mutable_data()[p.size()] = std::int64_t(corners.size());
  const Power_measures m = measure_power_cells(p, false);
  for (std::size_t i = 0; i < p.size(); ++i)
    masses.push_back(m.mass(i));
  py::dict result;
  result["corners"] = rows(corners);
  result["starts"] = starts;
  result["masses"] = column(masses);
  result["centroids"] = rows(power_centroids(p, m));
  result["hidden"] = hidden;
  result["energy"] = power_energy(m);
  return result;
}

py::dict equal_masses_of(const Diagram& d, const py::object& masses, double tol, std::size_t max_steps)
{
  // Negated so that NaN, for which every comparison is false, is refused as well.
  if (!(tol > 0))
    throw py::value_error("tol must be positive");
  Power_diagram p = power_diagram_of(d);
  // These targets stand for None; masses that are given replace the whole vector.
  std::vector<double> targets = equal_targets(p);
  if (!masses.is_none())
    targets = numbers(masses, "masses");
  Power_measures m;
  // The solver works on p and m in place, and everything below reads its result from them.
  const Equal_mass_report r = solve_equal_masses(p, targets, tol, max_steps, m);
  std::vector<double> cell_masses;
  for (std::size_t i = 0; i < p.size(); ++i)
    cell_masses.push_back(m.mass(i));
  py::dict result;
  result["weights"] = column(p.weights());
  result["masses"] = column(cell_masses);
  result["centroids"] = rows(power_centroids(p, m));
  result["steps"] = r.steps;
  result["error"] = r.error;
  result["converged"] = r.converged;
  // A count here, while power_cells_of gives one flag per generator under the same key.
  result["hidden"] = p.hidden_count();
  return result;
}
