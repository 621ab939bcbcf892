/*
 * Turns a script's keyword arguments into a run description and loads the density they give,
 * raising Python exceptions for what it refuses. run_with_domain settles the domain, then gamma,
 * then the density, which is built with that gamma; a rectangle without a height is shaped last,
 * from the loaded density. set_relaxation writes the method and the stop rule first and then holds
 * omega and memory against the method the run now has. Files are read with the interpreter lock
 * released, from paths already taken out of their Python objects.
 */
#include "python/run_arguments.h"

#include "diagram/domain_kinds.h"
#include "diagram/fitted_domain.h"
#include "diagram/outline_checks.h"
#include "document/domain_file.h"
#include "files/geojson_outline.h"
#include "files/outline_format.h"
#include "python/real_numbers.h"

#include <pybind11/numpy.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The kinds a name makes, quoted, the last after `last`: "square",
// "periodic" or "rectangle".
std::string kind_names(const std::string& last)
{
  std::vector<std::string> names;
  for (const Domain_kind_name& k : domain_kinds)
    if (!k.outlined)
      names.push_back("\"" + std::string(k.name) + "\"");
  // Needs at least one kind in the table that is not outlined. With " or " as last, three names
  // read "a", "b" or "c"; with ", " the list stays open for the caller to continue.
  std::string text = names.front();
  for (std::size_t i = 1; i < names.size(); ++i)
    text += (i + 1 == names.size() ? last : ", ") + names[i];
  return text;
}

// A rectangle without a height is fitted to the density, once it is read.
Domain domain_named(const std::string& name, std::optional<double> height)
{
  const std::optional<Domain::Kind> kind = domain_kind_named(name);
  if (!kind)
    throw py::value_error("domain must be " + kind_names(" or ") + ", not \"" + name + "\"");
  if (*kind == Domain::square) {
    if (height && *height != 1)
      throw py::value_error("height applies to a periodic or rectangle domain; the square's is 1");
    return Domain();
  }
  // Without a height a periodic domain keeps this 1, while for a rectangle it only holds the place
  // until run_with_domain fits it. The negated test below also refuses NaN.
  const double h = height.value_or(1);
  if (!(Domain::least_height <= h && h <= Domain::greatest_height))
    throw py::value_error("height must lie between 0.25 and 4");
  return *kind == Domain::periodic ? Domain{Domain::periodic, h} : Domain::rectangle_of(h);
}

bool names_a_kind(const py::object& domain)
{
  // Any string without an outline file's ending counts as a kind, so a misspelt "sqare" gets the
  // error that lists the kinds, while "park.geojson" is read as a file.
  return py::isinstance<py::str>(domain) && !outline_format_named(domain.cast<std::string>());
}

// A GeoJSON dict, or what __geo_interface__ gives, as the text a GeoJSON
// file would hold, read by the files' own reader.
Domain domain_of_geojson(const py::object& geojson)
{
  // Outside the try block: what json.dumps raises, as for a value JSON cannot hold, reaches the
  // script as it is.
  const std::string text = py::module_::import("json").attr("dumps")(geojson).cast<std::string>();
  try {
    return Domain::polygon_of(checked_outline(geojson_outline("domain", text).outline));
  } catch (const File_error& error) {
    // No file is involved here, so the reader's File_error becomes a ValueError. A path goes
    // through domain_in_file instead, where this handler does not apply.
    throw py::value_error(error.what());
  } catch (const Outline_error& error) {
    throw py::value_error(std::string("domain: ") + error.what());
  }
}

Domain polygon_domain(const py::object& domain, std::optional<double> height, std::string& file)
{
  if (height)
    throw py::value_error("height applies to a periodic or rectangle domain; a polygon's is its outline's");
  // A str that gets here has an outline file's ending, since names_a_kind has claimed the others.
  if (py::isinstance<py::str>(domain) || py::hasattr(domain, "__fspath__")) {
    // The path is cast while the lock is held, as that needs Python, and is stored through the
    // reference in the run's description. After the release only this C++ string is used.
    file = domain.cast<std::filesystem::path>().string();
    py::gil_scoped_release unlocked;
    return domain_in_file(file);
  }
  // Asked before the dict test, so a dict subclass that has the attribute is read through it.
  if (py::hasattr(domain, "__geo_interface__"))
    return domain_of_geojson(domain.attr("__geo_interface__"));
  if (py::isinstance<py::dict>(domain))
    return domain_of_geojson(domain);
  throw py::type_error("domain must be " + kind_names(", ") +
                       ", the path of a GeoJSON or well-known text file, a GeoJSON dict or a "
                       "geometry with __geo_interface__");
}

// An array is taken as it stands; values outside [0, 1], NaN among them,
// are refused rather than clamped, since they mean the script scaled them
// otherwise.
Luminance_image luminance_of(const py::object& density)
{
  const Real_array values = real_array(density, "density");
  if (values.ndim() != 2)
    throw py::value_error("density must be a 2-D array of luminance or the path of an image");
  // The array's shape is (rows, columns) and the image wants width first: shape (2, 3) gives width
  // 3 and height 2. real_array's values lie row after row, so they can be copied in one run.
  Luminance_image image{std::size_t(values.shape(1)), std::size_t(values.shape(0)), {}};
  if (image.width == 0 || image.height == 0)
    throw py::value_error("density must have at least one row and one column");
  image.values.assign(values.data(), values.data() + values.size());
  // The values are judged as floats, so 1.00000001 has become 1 and passes.
  for (const float l : image.values)
    if (!(0 <= l && l <= 1))
      throw py::value_error("density values are luminance and must lie in [0, 1], 0 black");
  return image;
}

}  // namespace

Scripted_run run_with_domain(const py::object& domain, std::optional<double> height,
                             const py::object& density, std::optional<double> gamma)
{
  Scripted_run s;
  const bool named = names_a_kind(domain);
  s.run.domain = named ? domain_named(domain.cast<std::string>(), height)
                       : polygon_domain(domain, height, s.run.domain_file);
  // Told from the arguments, since domain_named has already filled in a height of 1 and the domain
  // no longer shows that none was given.
  const bool fitted = named && domain.cast<std::string>() == "rectangle" && !height;
  if (fitted && density.is_none())
    throw py::value_error("domain=\"rectangle\" needs a height, or a density to be fitted to");
  if (gamma) {
    if (density.is_none())
      throw py::value_error("gamma applies to a density");
    // Gamma is checked and stored before the density is loaded, because both ways of building the
    // density read it from the run.
    if (!(Run_description::least_gamma <= *gamma && *gamma <= Run_description::greatest_gamma))
      throw py::value_error("gamma must lie between 0.1 and 10");
    s.run.gamma = *gamma;
  }
  if (py::isinstance<py::str>(density) || py::hasattr(density, "__fspath__")) {
    s.run.density_image = density.cast<std::filesystem::path>().string();
    py::gil_scoped_release unlocked;
    s.density.emplace(s.run.density_image, s.run.gamma, false);
  } else if (!density.is_none()) {
    // The conversion needs Python and so comes before the release. The image is a copy, which lets
    // the density be built while other threads may change the array.
    const Luminance_image image = luminance_of(density);
    py::gil_scoped_release unlocked;
    s.density.emplace(image, s.run.gamma);
  }
  // fitted implies a density, as None was refused above, so the optional holds a value here.
  if (fitted)
    s.run.domain = rectangle_fitted_to(s.density->weights()->columns(), s.density->weights()->rows());
  return s;
}

void set_relaxation(Run_description& run, const std::string& method, const std::string& stop,
                    std::optional<double> omega, std::optional<unsigned int> memory)
{
  // An empty method matches no branch and leaves run.method as it came.
  if (method == "lloyd")
    run.method = Relaxation_method::lloyd;
  else if (method == "overrelaxed")
    run.method = Relaxation_method::overrelaxed;
  else if (method == "quasi-newton")
    run.method = Relaxation_method::quasi_newton;
  else if (method == "capacity")
    run.method = Relaxation_method::capacity;
  else if (!method.empty())
    throw py::value_error(
        "method must be \"lloyd\", \"overrelaxed\", \"quasi-newton\" or \"capacity\", not \"" +
        method + "\"");
  if (stop == "gradient")
    run.stop_rule = Stop_rule::gradient;
  else if (stop == "largest-displacement")
    run.stop_rule = Stop_rule::largest_displacement;
  else if (!stop.empty())
    throw py::value_error("stop must be \"gradient\" or \"largest-displacement\", not \"" + stop +
                          "\"");
  // A parameter of another method than the one that runs would change
  // nothing, which the script would not learn.
  if (omega && run.method != Relaxation_method::overrelaxed)
    throw py::value_error("omega applies to method=\"overrelaxed\"");
  // Like omega above, memory is held against run.method and not against the argument: with an
  // empty method it is accepted if the description already says quasi-newton.
  if (memory && run.method != Relaxation_method::quasi_newton)
    throw py::value_error("memory applies to method=\"quasi-newton\"");
  // 1 is allowed and 2 is not; NaN fails both comparisons and is refused.
  if (omega && !(1 <= *omega && *omega < 2))
    throw py::value_error("omega must lie in [1, 2)");
  if (memory && *memory == 0)
    throw py::value_error("memory must be at least 1");
  // Written after all the checks, so a refused call leaves both fields alone, though the method
  // and the stop rule may have been set by then.
  run.omega = omega.value_or(run.omega);
  run.memory = memory.value_or(run.memory);
}

std::string domain_name(const Domain& domain)
{
  // Gives the kind's name alone, without the height or the outline.
  return std::string(domain_kind(domain.kind).name);
}
