#include "diagram/random_source.h"
#include "files/point_file.h"
#include "picture/picture.h"
#include "python/point_arrays.h"
#include "python/run_arguments.h"
#include "python/scripted_diagram.h"

#include <pybind11/stl.h>

#include <memory>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

typedef std::unique_ptr<Scripted_diagram> Made;

// Points that repeat merge into one generator, as they do in the window and
// the batch mode; the script is told how many, as they tell their users.
void report_merged(std::size_t given, std::size_t kept)
{
  if (kept >= given)
    return;
  const std::string said = repeated_points_merged(given - kept);
  if (PyErr_WarnEx(PyExc_UserWarning, said.c_str(), 1) != 0)
    throw py::error_already_set();
}

Made started(const Scripted_run& run, std::vector<Diagram::Point> points)
{
  const std::size_t given = points.size();
  auto d = std::make_unique<Scripted_diagram>(run);
  d->start(std::move(points));
  report_merged(given, d->for_reading().number_of_vertices());
  return d;
}

Made from_array(const py::array_t<double>& points, const std::string& domain,
                std::optional<double> height, const py::object& density,
                std::optional<double> gamma)
{
  const Scripted_run run = run_with_domain(domain, height, density, gamma);
  return started(run, points_from_array(points, run.run.domain));
}

// The same seed draws the same generators as the batch mode's --seed and
// --random; without one, the draws go on from the last.
Made random(unsigned int count, std::optional<std::uint32_t> seed, const std::string& domain,
            std::optional<double> height, const py::object& density, std::optional<double> gamma)
{
  Scripted_run run = run_with_domain(domain, height, density, gamma);
  run.run.seed = seed;
  if (seed) {
    random_source().seed(*seed);
    random_source().draw();
  }
  auto d = std::make_unique<Scripted_diagram>(run);
  d->start_random(count);
  d->seed = seed;
  return d;
}

template <void (Diagram::*seeding)(unsigned int, bool)>
Made seeded(unsigned int count, const std::string& domain, std::optional<double> height,
            const py::object& density, std::optional<double> gamma)
{
  auto d = std::make_unique<Scripted_diagram>(run_with_domain(domain, height, density, gamma));
  d->start_seeded(seeding, count);
  return d;
}

// The file's own domain, unless another is asked for: then, as in the batch
// mode, the file's generators are wrapped into its period or projected onto
// the square.
Made load(const std::string& path, const std::optional<std::string>& domain,
          std::optional<double> height, const py::object& density, std::optional<double> gamma)
{
  if (!domain && height)
    throw py::value_error("height needs domain=\"periodic\"");
  Scripted_run run = run_with_domain(domain.value_or("square"), height, density, gamma);
  Domain file_domain;
  std::vector<Diagram::Point> points;
  {
    py::gil_scoped_release unlocked;
    points = read_points(path, file_domain);
  }
  if (domain)
    for (Diagram::Point& p : points)
      p = confined_point(run.run.domain, p);
  else
    run.run.domain = file_domain;
  return started(run, std::move(points));
}

Relaxation_record minimise(Scripted_diagram& d, double tol, const std::string& method,
                           std::size_t max_steps, const std::string& stop,
                           std::optional<double> omega, std::optional<unsigned int> memory,
                           const py::object& progress)
{
  Run_description wanted = d.run;
  set_relaxation(wanted, method, stop, omega, memory);
  if (!(tol > 0))
    throw py::value_error("tol must be positive");
  wanted.tolerance = tol;
  wanted.most_steps = max_steps;
  return d.minimise(wanted, progress);
}

Frame_layers layers(bool voronoi, bool delaunay, bool generators, bool centroids)
{
  Frame_layers l;
  l.voronoi_edges = voronoi;
  l.delaunay_edges = delaunay;
  l.generators = generators;
  l.centroids = centroids;
  return l;
}

template <bool png>
void picture(Scripted_diagram& d, const std::string& path, int size, bool voronoi, bool delaunay,
             bool generators, bool centroids)
{
  if (size <= 0)
    throw py::value_error("size must be a positive number of pixels");
  const Frame_layers shown = layers(voronoi, delaunay, generators, centroids);
  d.writing([&](const Diagram& diagram) {
    if (png)
      save_image(diagram, shown, size, size, path);
    else
      save_svg(diagram, shown, size, size, path);
  });
}

std::string description(const Scripted_diagram& d)
{
  const Diagram& diagram = d.for_reading();
  return "<plenko.Diagram: " + std::to_string(diagram.number_of_vertices()) +
         " generators in the " + (d.run.domain.kind == Domain::square ? "unit square" : "torus") +
         ", " + std::to_string(diagram.lloyd_iterations()) + " steps>";
}

void define_relaxation_record(py::module_& m)
{
  py::class_<Relaxation_record>(m, "Relaxation", "What a call to minimise did.")
      .def_readonly("steps", &Relaxation_record::steps)
      .def_readonly("evaluations", &Relaxation_record::evaluations,
                    "passes over the cells that measured the generators")
      .def_readonly("converged", &Relaxation_record::converged)
      .def_readonly("stopped", &Relaxation_record::stopped,
                    "whether the progress callable answered False")
      .def_readonly("seconds", &Relaxation_record::seconds)
      .def_readonly("gradient", &Relaxation_record::gradient, "the gradient it ended at")
      .def("__repr__", [](const Relaxation_record& r) {
        return "Relaxation(steps=" + std::to_string(r.steps) +
               ", converged=" + (r.converged ? "True" : "False") +
               ", stopped=" + (r.stopped ? "True" : "False") +
               ", gradient=" + std::to_string(r.gradient) + ")";
      });
}

const char* const progress_help =
    "progress, if given, is called after every step with the step number and a dict of the "
    "history's columns for it; answering False stops the relaxation.";

void define_diagram(py::module_& m)
{
  const py::arg_v domain = "domain"_a = "square", height = "height"_a = py::none(),
                  density = "density"_a = py::none(), gamma = "gamma"_a = py::none();
  py::class_<Scripted_diagram>(m, "Diagram",
                               "Generators in a domain, kept as their Delaunay triangulation, "
                               "with their Voronoi cells and their relaxation.")
      .def(py::init(&from_array), "points"_a, py::kw_only(), domain, height, density, gamma,
           "Generators at the rows of an (n, 2) array of coordinates.")
      .def_static("random", &random, "n"_a, "seed"_a = py::none(), py::kw_only(), domain,
                  height, density, gamma, "n random generators, the batch mode's for the same seed.")
      .def_static("grid", &seeded<&Diagram::generate_grid>, "n"_a, py::kw_only(), domain,
                  height, density, gamma,
                  "The largest k x k grid of cell centres with k * k <= n.")
      .def_static("hexagonal", &seeded<&Diagram::generate_hexagonal>, "k"_a, py::kw_only(),
                  domain, height, density, gamma,
                  "k rows of k generators, every other row shifted by half a spacing.")
      .def("lloyd", &Scripted_diagram::lloyd, "steps"_a = 1, py::kw_only(),
           "progress"_a = py::none(),
           (std::string("Lloyd steps; Ctrl+C stops them, keeping those done. ") + progress_help)
               .c_str())
      .def("minimise", &minimise, "tol"_a = 1e-5, py::kw_only(), "method"_a = "",
           "max_steps"_a = default_most_steps, "stop"_a = "", "omega"_a = py::none(),
           "memory"_a = py::none(), "progress"_a = py::none(),
           (std::string("Relaxes until the stop rule's measure, the gradient unless stop is "
                        "\"largest-displacement\", falls below tol, in mean spacings: by "
                        "method \"lloyd\", \"overrelaxed\" (by omega) or \"quasi-newton\". "
                        "Ctrl+C stops it, keeping the steps done; the quasi-Newton method keeps "
                        "its last accepted iterate, the lowest energy reached. Returns a "
                        "Relaxation. ") +
            progress_help)
               .c_str())
      .def_property_readonly(
          "points", [](const Scripted_diagram& d) { return generators_array(d.for_reading()); })
      .def_property_readonly(
          "centroids", [](const Scripted_diagram& d) { return centroids_array(d.for_reading()); })
      .def_property_readonly("energy",
                             [](const Scripted_diagram& d) { return d.for_reading().energy(); })
      .def_property_readonly(
          "gradient", [](const Scripted_diagram& d) { return d.for_reading().gradient(); },
          "How far the generators are from their centroids: the root-mean-square distance, in "
          "mean spacings, for cells of equal area.")
      .def_property_readonly(
          "largest_displacement",
          [](const Scripted_diagram& d) { return d.for_reading().largest_displacement(); })
      .def_property_readonly(
          "mean_displacement",
          [](const Scripted_diagram& d) { return d.for_reading().mean_displacement(); })
      .def_property_readonly(
          "iterations", [](const Scripted_diagram& d) { return d.for_reading().lloyd_iterations(); })
      .def_property_readonly("history",
                             [](const Scripted_diagram& d) {
                               d.for_reading();
                               return d.history.columns();
                             })
      .def_property_readonly("seed", [](const Scripted_diagram& d) { return d.seed; })
      .def_property_readonly("domain",
                             [](const Scripted_diagram& d) { return domain_name(d.run.domain); })
      .def_property_readonly("height", [](const Scripted_diagram& d) { return d.run.domain.height; })
      .def("cells", [](const Scripted_diagram& d) { return cells_arrays(d.for_reading()); },
           "(corners, starts): cell i's corners are corners[starts[i]:starts[i + 1]].")
      .def("sides", [](const Scripted_diagram& d) { return sides_array(d.for_reading()); })
      .def("is_valid", [](const Scripted_diagram& d) { return d.for_reading().is_valid(); },
           "The triangulation's own check of itself.")
      .def("save",
           [](Scripted_diagram& d, const std::string& path) {
             d.writing([&](const Diagram& diagram) { save_points(diagram, path); });
           },
           "path"_a)
      .def("svg", &picture<false>, "path"_a, "size"_a = 1024, py::kw_only(), "voronoi"_a = true,
           "delaunay"_a = false, "generators"_a = true, "centroids"_a = false)
      .def("png", &picture<true>, "path"_a, "size"_a = 1024, py::kw_only(), "voronoi"_a = true,
           "delaunay"_a = false, "generators"_a = true, "centroids"_a = false)
      .def("__len__",
           [](const Scripted_diagram& d) { return d.for_reading().number_of_vertices(); })
      .def("__repr__", &description);
}

}  // namespace

PYBIND11_MODULE(plenko, m)
{
  m.doc() = "Centroidal Voronoi tessellations: Plenko's diagram, relaxation and files.";
  random_source().seed(random_source().start_seed());
  py::register_exception<File_error>(m, "FileError", PyExc_OSError);
  define_relaxation_record(m);
  define_diagram(m);
  m.def("load", &load, "path"_a, py::kw_only(), "domain"_a = py::none(), "height"_a = py::none(),
        "density"_a = py::none(), "gamma"_a = py::none(),
        "The generators of a point file, in the domain it names unless another is given.");
}
