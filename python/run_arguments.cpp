#include "python/run_arguments.h"

#include <pybind11/numpy.h>

namespace py = pybind11;

namespace {

[[noreturn]] void not_available_yet(const std::string& what)
{
  PyErr_SetString(PyExc_NotImplementedError, (what + " is not available in this build yet").c_str());
  throw py::error_already_set();
}

Domain domain_named(const std::string& name, std::optional<double> height)
{
  Domain domain;
  if (name == "square") {
    if (height && *height != 1)
      throw py::value_error("height applies to the periodic domain; the square's is 1");
    return domain;
  }
  if (name != "periodic")
    throw py::value_error("domain must be \"square\" or \"periodic\", not \"" + name + "\"");
  domain.kind = Domain::periodic;
  domain.height = height.value_or(1);
  if (!(Domain::least_height <= domain.height && domain.height <= Domain::greatest_height))
    throw py::value_error("height must lie between 0.25 and 4");
  return domain;
}

}  // namespace

Run_description run_with_domain(const std::string& domain, std::optional<double> height,
                                const py::object& density)
{
  Run_description run;
  run.domain = domain_named(domain, height);
  if (py::isinstance<py::str>(density))
    run.density_image = density.cast<std::string>();
  else if (!density.is_none()) {
    if (py::array(density).ndim() != 2)
      throw py::value_error("density must be a 2-D array or the path of an image");
    not_available_yet("a density given as an array");
  }
  require_support(run);
  return run;
}

void set_relaxation(Run_description& run, const std::string& method, const std::string& stop,
                    std::optional<double> omega, std::optional<unsigned int> memory)
{
  if (method == "lloyd")
    run.method = Relaxation_method::lloyd;
  else if (method == "overrelaxed")
    run.method = Relaxation_method::overrelaxed;
  else if (method == "quasi-newton")
    run.method = Relaxation_method::quasi_newton;
  else if (!method.empty())
    throw py::value_error("method must be \"lloyd\", \"overrelaxed\" or \"quasi-newton\", not \"" +
                          method + "\"");
  if (stop == "gradient")
    run.stop_rule = Stop_rule::gradient;
  else if (stop == "largest-displacement")
    run.stop_rule = Stop_rule::largest_displacement;
  else if (!stop.empty())
    throw py::value_error("stop must be \"gradient\" or \"largest-displacement\", not \"" + stop +
                          "\"");
  if (omega && !(1 <= *omega && *omega < 2))
    throw py::value_error("omega must lie in [1, 2)");
  if (memory && *memory == 0)
    throw py::value_error("memory must be at least 1");
  run.omega = omega.value_or(run.omega);
  run.memory = memory.value_or(run.memory);
  require_support(run);
}

void require_support(const Run_description& run)
{
  if (!run.density_image.empty())
    not_available_yet("a density");
}

std::string domain_name(const Domain& domain)
{
  return domain.kind == Domain::square ? "square" : "periodic";
}
