#include "python/power_calls.h"

#include "diagram/equal_masses.h"

#include <pybind11/numpy.h>

#include <stdexcept>
#include <vector>

namespace py = pybind11;

namespace {

py::array_t<double> column(const std::vector<double>& values)
{
  py::array_t<double> a(py::ssize_t(values.size()));
  std::copy(values.begin(), values.end(), a.mutable_data());
  return a;
}

}  // namespace

py::dict equal_masses_of(const Diagram& d, const py::object& masses, double tol, std::size_t max_steps)
{
  if (!(tol > 0))
    throw py::value_error("tol must be positive");
  Power_diagram p(d.domain(), d.shared_density());
  std::vector<Weighted_generator> g;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    g.push_back({v->point().x(), v->point().y(), 0});
  p.assign(std::move(g));
  std::vector<double> targets = equal_targets(p);
  if (!masses.is_none()) {
    const auto given = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(masses);
    if (!given || given.ndim() != 1)
      throw py::value_error("masses must be a sequence of numbers, one per generator");
    targets.assign(given.data(), given.data() + given.size());
  }
  Power_measures m;
  const Equal_mass_report r = solve_equal_masses(p, targets, tol, max_steps, m);
  std::vector<double> cell_masses;
  py::array_t<double> centroids({py::ssize_t(p.size()), py::ssize_t(2)});
  auto c = centroids.mutable_unchecked<2>();
  const auto centres = power_centroids(p, m);
  for (std::size_t i = 0; i < p.size(); ++i) {
    cell_masses.push_back(m.mass(i));
    c(py::ssize_t(i), 0) = centres[i].x;
    c(py::ssize_t(i), 1) = centres[i].y;
  }
  py::dict result;
  result["weights"] = column(p.weights());
  result["masses"] = column(cell_masses);
  result["centroids"] = centroids;
  result["steps"] = r.steps;
  result["error"] = r.error;
  result["converged"] = r.converged;
  result["hidden"] = p.hidden_count();
  return result;
}
