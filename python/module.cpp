/*
 * Binds the diagram to Python as the module plenko. The factories for arrays, random points,
 * grids, hexagonal rows and files turn their arguments into a Scripted_run and a Start, and all
 * end in started(), which picks the random source, starts the diagram and warns of merged points.
 * Measurements then read the diagram through for_reading(), pictures and saved files go through
 * writing(), and lloyd and minimise move the generators. Arguments are checked here before the
 * work they belong to, and a failed check reaches the script as ValueError. The module's body at
 * the end registers the exceptions first, then the classes, then load.
 */
#include "diagram/memory_budget.h"
#include "diagram/pair_correlation.h"
#include "files/diagram_geojson.h"
#include "files/point_file.h"
#include "picture/picture.h"
#include "python/point_arrays.h"
#include "python/power_calls.h"
#include "python/run_arguments.h"
#include "python/scripted_diagram.h"
#include "python/periodogram_calls.h"
#include "python/step_history.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// Each factory gives up its sole ownership to pybind11, which keeps the diagram alive for as long
// as Python refers to it.
typedef std::unique_ptr<Scripted_diagram> Made;

// Points that repeat merge into one generator, as they do in the window and
// the batch mode; the script is told how many, as they tell their users.
void report_merged(std::size_t merged)
{
  if (merged == 0)
    return;
  const std::string said = repeated_points_merged(merged);
  // A script may have set its warnings filter to turn warnings into errors. PyErr_WarnEx then
  // answers nonzero with the Python exception already set, and it has to be thrown on from here,
  // or pybind11 would return a result while an error is pending.
  if (PyErr_WarnEx(PyExc_UserWarning, said.c_str(), 1) != 0)
    throw py::error_already_set();
}

// A seed the script did not fix: every unseeded diagram draws afresh.
Random_source source_from(std::optional<std::uint32_t> seed)
{
  // A seed of 0 counts as given, because the test is on the optional and not on its value. The
  // random device is asked only when there is no seed.
  return Random_source::started_from(seed ? *seed : std::random_device()());
}

// The common end of the factories. A seed is recorded on the diagram only if the script gave one,
// so the seed property answers None for a diagram whose source was drawn from the random device.
Made started(const Scripted_run& run, Start start, std::optional<std::uint32_t> seed = {})
{
  // If start() throws, or the warning about merged points is raised as an error, the unique_ptr
  // frees the diagram on the way out and the script gets no object.
  auto d = std::make_unique<Scripted_diagram>(run, source_from(seed));
  d->seed = seed;
  // start() answers how many points were merged, which is the count the warning names. The Start
  // is moved into it, so it must not be used after this line.
  report_merged(d->start(std::move(start)));
  return d;
}

Made from_array(const py::object& points, const py::object& domain,
                std::optional<double> height, const py::object& density,
                std::optional<double> gamma)
{
  // The run comes first because its domain is needed to read the array's coordinates in the next
  // step.
  const Scripted_run run = run_with_domain(domain, height, density, gamma);
  return started(run, Start::at(points_from_array(points, run.run.domain)));
}

// The same seed draws the same generators as the batch mode's --seed and
// --random.
Made random(std::size_t count, std::optional<std::uint32_t> seed, const py::object& domain,
            std::optional<double> height, const py::object& density, std::optional<double> gamma)
{
  // Not const, unlike in the other factories, because the seed is still to be written into it. The
  // seed ends up in three places: this description, the random source and the diagram's own seed
  // field, the last two in started().
  Scripted_run run = run_with_domain(domain, height, density, gamma);
  run.run.seed = seed;
  return started(run, Start::random_generators(count), seed);
}

// Only the count goes on to started(), without a seed, so the seed property answers None here, as
// it does for hexagonal rows, arrays and files.
Made grid(std::size_t count, const py::object& domain, std::optional<double> height,
          const py::object& density, std::optional<double> gamma)
{
  return started(run_with_domain(domain, height, density, gamma), Start::on_a_grid(count));
}

// Unlike the count of random and grid, this number is one of rows, not of generators: 10 asks for
// 10 rows of 10, that is 100.
Made hexagonal(std::size_t rows, const py::object& domain, std::optional<double> height,
               const py::object& density, std::optional<double> gamma)
{
  return started(run_with_domain(domain, height, density, gamma), Start::hexagonal_rows(rows));
}

// The file's own domain, unless another is asked for: then, as in the batch
// mode, the file's generators are wrapped into its period or projected onto
// its rectangle.
Made load(const std::filesystem::path& path, const py::object& domain,
          std::optional<double> height, const py::object& density, std::optional<double> gamma)
{
  // None must stay distinct from "square" here: asking for the square overrides the file's domain,
  // while None keeps it. That is why load does not share the default of the other factories.
  const bool asked = !domain.is_none();
  // A height belongs to a domain the script names. Without one it would have nothing to apply to,
  // so it is refused rather than silently dropped.
  if (!asked && height)
    throw py::value_error("height needs domain=\"periodic\" or \"rectangle\"");
  // run_with_domain needs some domain even when none was asked for. The square fills that place,
  // and the nullopt passed to from_file below tells the start that no domain was asked for.
  const Scripted_run run = run_with_domain(asked ? domain : py::str("square"), height, density, gamma);
  return started(run, Start::from_file(path.string(), asked ? std::optional<Domain>(run.run.domain)
                                                            : std::nullopt));
}

// Builds the full description of the relaxation from the diagram's run and the script's arguments,
// and only then hands it to Scripted_diagram::minimise, so an argument refused here has moved no
// generator.
Relaxation_record minimise(Scripted_diagram& d, double tol, const std::string& method,
                           std::size_t max_steps, const std::string& stop,
                           std::optional<double> omega, std::optional<unsigned int> memory,
                           const py::object& progress)
{
  // A copy, so that a refused method or tolerance leaves the diagram's own run as it was.
  Run_description wanted = d.run();
  // Arguments the script left out are passed on as they are: what they mean for each method is
  // settled in set_relaxation, not here.
  set_relaxation(wanted, method, stop, omega, memory);
  // Written as a negation so that NaN is refused along with zero and negative numbers: every
  // comparison with NaN is false, and tol <= 0 would let it through.
  if (!(tol > 0))
    throw py::value_error("tol must be positive");
  wanted.tolerance = tol;
  wanted.most_steps = max_steps;
  return d.minimise(wanted, progress);
}

// Sets only the layers a script can switch. The callers add the power cells themselves, and
// trajectories keep the default of Frame_layers, since neither png nor svg has an argument for
// them.
Frame_layers layers(bool voronoi, bool delaunay, bool generators, bool centroids)
{
  Frame_layers l;
  l.voronoi_edges = voronoi;
  l.delaunay_edges = delaunay;
  l.generators = generators;
  l.centroids = centroids;
  return l;
}

// Sizes as the batch mode's --size takes them.
void check_size(long long size)
{
  // Both ends are allowed. The size stays a long long until this test has passed, so the narrowing
  // to int in the callers comes after the range check and not before it.
  if (!(1 <= size && size <= largest_picture_side))
    throw py::value_error("size must be a whole number of pixels from 1 to " +
                          std::to_string(largest_picture_side) + ", not " + std::to_string(size));
}

void png(Scripted_diagram& d, const std::filesystem::path& path, long long size, bool voronoi,
         bool delaunay, bool generators, bool centroids)
{
  // Comes before the power cells are asked for, so that a bad size costs no work.
  check_size(size);
  Frame_layers shown = layers(voronoi, delaunay, generators, centroids);
  shown.power_cells = d.shown_power_cells();
  // The lambda holds this function's locals by reference, so writing() has to have run it by the
  // time it returns. The same goes for svg and save.
  d.writing([&](const Diagram& diagram) {
    save_image(diagram, shown, int(size), path.string());
  });
}

// Used for the bounds in error messages: 0.001 reads "0.001", where std::to_string would give
// "0.001000".
std::string shortest(double value)
{
  char digits[32];
  // std::to_chars writes no terminating zero, so the string is built from the start and the end
  // pointer. The shortest form of a double takes at most 24 characters, so 32 leave room.
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Pages and scales as the batch mode's --page and --scale take them.
Svg_paper paper(long long size, const std::optional<std::string>& page, std::optional<double> scale,
                bool outline)
{
  // The size is checked even when a page or a scale then decides the sizing, so a bad size is an
  // error in either case.
  check_size(size);
  Svg_paper paper;
  paper.side = int(size);
  paper.outline = outline;
  // Without this test the scale, handled second, would quietly overwrite the sizing that the page
  // had set.
  if (page && scale)
    throw py::value_error("page and scale are each a size of the picture: give one");
  if (page) {
    // page_named answers nothing both for a name it does not know and for a side out of range, so
    // one message covers the two and lists what is accepted.
    const std::optional<Page_size> named = page_named(*page);
    if (!named)
      throw py::value_error("page must be " + std::string(page_names) + ", not \"" + *page + "\"");
    paper.sizing = Svg_paper::page;
    paper.page_size = *named;
  }
  if (scale) {
    // Both bounds are allowed, so 0.001 and 10000 pass. The negated form also refuses NaN, which
    // would pass a test for being too small or too large.
    if (!(Svg_paper::least_mm <= *scale && *scale <= Svg_paper::greatest_mm))
      throw py::value_error("scale must be from " + shortest(Svg_paper::least_mm) + " to " +
                            shortest(Svg_paper::greatest_mm) + " mm per unit");
    // mm_per_unit counts only together with this sizing; with neither page nor scale, the paper
    // keeps its default of pixels and the side set above.
    paper.sizing = Svg_paper::scale;
    paper.mm_per_unit = *scale;
  }
  return paper;
}

void svg(Scripted_diagram& d, const std::filesystem::path& path, long long size, bool voronoi,
         bool delaunay, bool generators, bool centroids, const std::optional<std::string>& page,
         std::optional<double> scale, bool outline)
{
  // Built first, so that a wrong size, page or scale raises ValueError before the power cells are
  // asked for and before a file is opened.
  const Svg_paper on = paper(size, page, scale, outline);
  Frame_layers shown = layers(voronoi, delaunay, generators, centroids);
  // When there are power cells, save_svg draws their sides in place of the Voronoi edges and their
  // centroids in place of the Voronoi cells' centroids. When the pointer is null, it draws the
  // Voronoi ones.
  shown.power_cells = d.shown_power_cells();
  d.writing([&](const Diagram& diagram) { save_svg(diagram, shown, on, path.string()); });
}

// Words for the repr's sentence only. The domain property answers with domain_name() instead,
// whose names are the ones a script passes in, so changing the wording here does not change that
// property.
std::string place_name(const Domain& domain)
{
  switch (domain.kind) {
  case Domain::square: return "unit square";
  case Domain::periodic: return "torus";
  case Domain::polygon: return "polygon";
  default: return "rectangle";
  }
}

// The text behind repr(): 100 generators on a torus after 5 steps read "<plenko.Diagram: 100
// generators in the torus, 5 steps>".
std::string description(const Scripted_diagram& d)
{
  const Diagram& diagram = d.for_reading().diagram;
  return "<plenko.Diagram: " + std::to_string(diagram.number_of_vertices()) +
         " generators in the " + place_name(d.run().domain) +
         ", " + std::to_string(diagram.lloyd_iterations()) + " steps>";
}

// Enough digits to tell a gradient of 1e-9 from none.
std::string readable(double value)
{
  char text[32];
  // %.6g keeps six significant digits whatever the magnitude: 1e-9 reads "1e-09", where the six
  // decimals of std::to_string would show 0.000000.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

void define_relaxation_record(py::module_& m)
{
  // No constructor is bound and the fields are read-only, so a script gets a Relaxation from
  // minimise and cannot alter it.
  py::class_<Relaxation_record>(m, "Relaxation", "What a call to minimise did.")
      .def_readonly("steps", &Relaxation_record::steps, "the iterates it accepted")
      .def_readonly("evaluations", &Relaxation_record::evaluations,
                    "passes over the cells that measured the generators")
      .def_readonly("converged", &Relaxation_record::converged,
                    "whether the stop rule's measure fell below the tolerance")
      .def_readonly("stopped", &Relaxation_record::stopped,
                    "whether the progress callable answered False, or Ctrl+C stopped it")
      .def_readonly("seconds", &Relaxation_record::seconds, "the wall time it took")
      .def_readonly("gradient", &Relaxation_record::gradient,
                    "the gradient it ended at, in mean spacings")
      .def("__repr__", [](const Relaxation_record& r) {
        // Booleans are spelled as Python spells them, for example "Relaxation(steps=12,
        // converged=True, stopped=False, gradient=8.5e-06)".
        return "Relaxation(steps=" + std::to_string(r.steps) +
               ", converged=" + (r.converged ? "True" : "False") +
               ", stopped=" + (r.stopped ? "True" : "False") +
               ", gradient=" + readable(r.gradient) + ")";
      });
}

// Shared by the help of lloyd and minimise, so the rules for the callable are worded once. Each
// joins it to its own text in a temporary string, which is enough because pybind11 copies help
// texts.
const char* const progress_help =
    "progress, if given, is called after every step with the step number and a dict of the "
    "history's columns for it; an answer that is false, but None, stops the relaxation. It "
    "may read, save and draw the diagram, not change it.";

// For bindings that only measure the diagram. Those that write a picture or a file go through
// writing() instead.
const Diagram& diagram_of(const Scripted_diagram& d)
{
  return d.for_reading().diagram;
}

void define_diagram(py::module_& m)
{
  // One set of defaults for the constructor, random, grid and hexagonal, so the four cannot drift
  // apart. They are Python objects, so they are made here, with the interpreter running, and not
  // as constants of the file.
  const py::arg_v domain = "domain"_a = py::str("square"), height = "height"_a = py::none(),
                  density = "density"_a = py::none(), gamma = "gamma"_a = py::none();
  // Joined at run time because it quotes largest_picture_side, the bound that check_size enforces,
  // so the help of svg and png follows if the limit changes.
  const std::string sizes =
      " the whole domain at its aspect, size pixels along its longer side (1 to " +
      std::to_string(largest_picture_side) + ").";
  py::class_<Scripted_diagram>(m, "Diagram",
                               "Generators in a domain, kept as their Delaunay triangulation, "
                               "with their Voronoi cells and their relaxation. domain is "
                               "\"square\", \"periodic\" or \"rectangle\" (with height), or a "
                               "polygon domain: a shapely geometry or anything with "
                               "__geo_interface__, a GeoJSON dict, or the path of a .geojson, "
                               ".json or .wkt file; points, centroids and cells are then in its "
                               "own coordinates.")
      .def(py::init(&from_array), "points"_a, py::kw_only(), domain, height, density, gamma,
           "Generators at the rows of an (n, 2) array of coordinates.")
      .def_static("random", &random, "n"_a, "seed"_a = py::none(), py::kw_only(), domain,
                  height, density, gamma,
                  "n random generators, the batch mode's for the same seed. Raises "
                  "MemoryError, before any work, when they cannot fit.")
      .def_static("grid", &grid, "n"_a, py::kw_only(), domain, height, density, gamma,
                  "The largest k x k grid of cell centres with k * k <= n.")
      .def_static("hexagonal", &hexagonal, "k"_a, py::kw_only(), domain, height, density, gamma,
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
                        "method \"lloyd\", \"overrelaxed\" (by omega), \"quasi-newton\" or \"capacity\" "
                        "(power cells of equal mass, to their centroids). "
                        "Ctrl+C stops it, keeping the steps done; the quasi-Newton method keeps "
                        "its last accepted iterate, the lowest energy reached. Returns a "
                        "Relaxation. ") +
            progress_help)
               .c_str())
      .def_property_readonly(
          "points", [](const Scripted_diagram& d) { return generators_array(diagram_of(d)); },
          "The generators, an (n, 2) array in vertex order.")
      .def_property_readonly(
          "centroids", [](const Scripted_diagram& d) { return centroids_array(diagram_of(d)); },
          "The centroids of the generators' cells, in the order of points.")
      .def_property_readonly(
          "energy", [](const Scripted_diagram& d) { return diagram_of(d).energy(); },
          "The normalised CVT energy n·E: 1/6 for square cells, 5/(18√3) for regular hexagons.")
      .def_property_readonly(
          "gradient", [](const Scripted_diagram& d) { return diagram_of(d).gradient(); },
          "How far the generators are from their centroids: the root-mean-square distance, in "
          "mean spacings, for cells of equal area.")
      .def_property_readonly(
          "largest_displacement",
          [](const Scripted_diagram& d) { return diagram_of(d).largest_displacement(); },
          "How far the last step moved the generator it moved furthest, in mean spacings.")
      .def_property_readonly(
          "mean_displacement",
          [](const Scripted_diagram& d) { return diagram_of(d).mean_displacement(); },
          "How far the last step moved a generator on average, in mean spacings.")
      .def_property_readonly(
          "iterations", [](const Scripted_diagram& d) { return diagram_of(d).lloyd_iterations(); },
          "The steps since the generators were made.")
      .def_property_readonly(
          "history",
          [](const Scripted_diagram& d) { return columns_of(d.for_reading().history); },
          "The batch mode's log as a dict of numpy arrays: step, n, energy, "
          "largest_displacement, mean_displacement, seconds and gradient, a row for the start "
          "and one after every step.")
      .def_property_readonly(
          "seed", [](const Scripted_diagram& d) { return d.seed; },
          "The seed the random generators were drawn from, or None when none was given.")
      .def_property_readonly(
          "domain", [](const Scripted_diagram& d) { return domain_name(d.run().domain); },
          "\"square\", \"periodic\", \"rectangle\" or \"polygon\".")
      .def_property_readonly(
          "height", [](const Scripted_diagram& d) { return d.run().domain.height; },
          "The height of the domain: the period's or the rectangle's, 1 for the square.")
      .def(
          "equal_masses",
          [](const Scripted_diagram& d, const py::object& masses, double tol, std::size_t max_steps) {
            // The diagram is const here and the result is a new dict, so the weights are not kept
            // on the diagram: a script that wants the cells passes them to power_cells itself.
            return equal_masses_of(diagram_of(d), masses, tol, max_steps);
          },
          py::kw_only(), "masses"_a = py::none(), "tol"_a = default_mass_tolerance,
          "max_steps"_a = 100,
          "The weights that give every power cell its target mass (masses, one per generator "
          "in the order of points, positive and adding up to the domain's mass; by default "
          "equal), to a largest relative error below tol: a dict of weights, masses and "
          "centroids (numpy arrays), steps, error, converged and hidden, the number of "
          "generators whose cells are empty. The generators do not move.")
      .def(
          "power_cells",
          [](const Scripted_diagram& d, const py::object& weights) {
            // The weights have no default. Those from equal_masses fit as they are, being one per
            // generator in the same order.
            return power_cells_of(diagram_of(d), weights);
          },
          "weights"_a,
          "The generators' power cells under the weights given, one per generator in the "
          "order of points, in units of squared distance: the cell of generator i holds the "
          "points x where |x - z_i|^2 - w_i is least. A dict of corners and starts, as cells() "
          "gives them (a torus's cells whole, reaching past the period where they cross it), "
          "masses and centroids (numpy arrays), hidden (True where a cell is empty: the "
          "generator is kept, and shows again when its weight rises) and energy. "
          "The square, a rectangle or a torus.")
      .def(
          "spectrum",
          [](const Scripted_diagram& d, double reach, double ring_width) {
            // The defaults are read from Spectrum_settings when the module is loaded, so Python
            // follows the C++ settings without a second copy of the numbers. rdf does the same
            // with Pair_settings.
            return spectrum_of(diagram_of(d), reach, ring_width);
          },
          py::kw_only(), "reach"_a = Spectrum_settings().reach,
          "ring_width"_a = Spectrum_settings().ring_width,
          "The generators' power spectrum, normalised so that white noise is 1, exact on the "
          "torus: a dict of numpy arrays frequency, power, anisotropy (dB) and vectors by ring "
          "of ring_width cycles per unit length, the periodogram (rows over ky, columns over kx, "
          "NaN at the origin) with the frequencies kx and ky of its columns and rows, and the "
          "figures principal_frequency, reach, peak, peak_frequency and low_frequency_power "
          "(the mean below half the principal frequency). It reaches `reach` principal "
          "frequencies, cut short past 4e10 terms of the direct sum.")
      .def(
          "rdf",
          [](const Scripted_diagram& d, double reach, std::size_t bins) {
            // bins is unsigned, so pybind11 answers a negative number with TypeError before this
            // line is reached.
            return rdf_of(diagram_of(d), reach, bins);
          },
          py::kw_only(), "reach"_a = Pair_settings().reach, "bins"_a = Pair_settings().bins,
          "The radial distribution function g(r), 1 for a Poisson process, in bins up to reach "
          "hexagonal spacings: a dict of numpy arrays radius and g, and the spacing.")
      .def(
          "min_distance", [](const Scripted_diagram& d) { return min_distance_of(diagram_of(d)); },
          "The least distance between two generators over that of the hexagonal packing of as "
          "many, sqrt(2 A / (sqrt(3) n)): 1 for the hexagonal lattice; NaN for fewer than two.")
      .def("cells",
           [](const Scripted_diagram& d) -> py::object {
             // The return type is spelled out as py::object because the two branches give
             // different Python types, which a lambda could not deduce by itself.
             const Diagram& diagram = diagram_of(d);
             // A polygon domain can cut one cell into several pieces, with holes in them, which a
             // flat list of corners with one start per cell could not express.
             if (diagram.domain().kind == Domain::polygon)
               return cell_pieces_lists(diagram);
             // With starts 0, 4, 9, cell 0 has corners 0 to 3 and cell 1 has corners 4 to 8. There
             // is one more start than there are cells, so the last cell needs no special case.
             return cells_arrays(diagram);
           },
           "In the square, a rectangle or a torus, (corners, starts): cell i's corners are "
           "corners[starts[i]:starts[i + 1]]. In a polygon domain, a list with, for each "
           "generator, the pieces the domain cuts its cell into, each a list of (k, 2) arrays: "
           "its shell counter-clockwise, then its holes, as shapely.geometry.Polygon(shell, "
           "holes) takes them. In the domain's coordinates.")
      .def("geojson", [](const Scripted_diagram& d) { return cells_geojson(diagram_of(d)); },
           "The cells as a GeoJSON FeatureCollection dict in the domain's coordinates, one "
           "Feature per generator in the order of points, a Polygon or a MultiPolygon with "
           "the properties area, mass and sides; shapely.geometry.shape and "
           "geopandas.GeoDataFrame.from_features read it.")
      .def("sides", [](const Scripted_diagram& d) { return sides_array(diagram_of(d)); },
           "The number of corners of each cell, in the order of points.")
      .def("is_valid", [](const Scripted_diagram& d) { return diagram_of(d).is_valid(); },
           "The triangulation's own check of itself.")
      .def("save",
           [](Scripted_diagram& d, const std::filesystem::path& path) {
             // The name's ending alone picks the format, and whatever is not GeoJSON by its name
             // is written as a point file.
             d.writing([&](const Diagram& diagram) {
               if (names_geojson(path.string()))
                 save_generators_geojson(diagram, path.string());
               else
                 save_points(diagram, path.string());
             });
           },
           "path"_a,
           "Writes the generators as a point file, which plenko.load reads back, or as GeoJSON "
           "points when the name ends .geojson or .json; in the domain's coordinates.")
      .def("svg", &svg, "path"_a, "size"_a = 1024, py::kw_only(), "voronoi"_a = true,
           "delaunay"_a = false, "generators"_a = true, "centroids"_a = false,
           "page"_a = py::none(), "scale"_a = py::none(), "outline"_a = false,
           ("Draws the diagram as an SVG picture," + sizes +
            " Or on a page (\"A4\", \"A3\", \"letter\", \"210x297mm\" or \"300mm\", as tall as "
            "the drawing needs), fitted within "
            "a margin of 10 mm, or at a scale in mm per domain unit; outline draws the "
            "domain's boundary.")
               .c_str())
      .def("png", &png, "path"_a, "size"_a = 1024, py::kw_only(), "voronoi"_a = true,
           "delaunay"_a = false, "generators"_a = true, "centroids"_a = false,
           ("Draws the diagram as a PNG or JPEG picture, as the name ends," + sizes +
            " Raises FileError, before any drawing, when it cannot fit in memory.")
               .c_str())
      .def("__len__", [](const Scripted_diagram& d) { return diagram_of(d).number_of_vertices(); },
           "The number of generators.")
      .def("__repr__", &description);
}

}  // namespace

// Python runs this body once, on the first import. The name given here has to match the name of
// the extension's file, or the import fails.
PYBIND11_MODULE(plenko, m)
{
  m.doc() = "Centroidal Voronoi tessellations: Plenko's diagram, relaxation and files.";
  // Being derived from OSError, it is caught by a script's ordinary "except OSError" as well as by
  // plenko.FileError.
  py::register_exception<File_error>(m, "FileError", PyExc_OSError).attr("__doc__") =
      "A file that could not be read or written; the message names it and says why.";
  // Generators that cannot fit are refused before any work, with their
  // count and what they need.
  py::register_exception_translator([](std::exception_ptr p) {
    // Rethrowing is the way to learn the exception's type. Whatever is not Not_enough_memory
    // leaves this function again, and pybind11 offers it to the next translator. The test of p
    // matters because rethrowing a null pointer is undefined.
    try {
      if (p)
        std::rethrow_exception(p);
    } catch (const Not_enough_memory& e) {
      PyErr_SetString(PyExc_MemoryError, e.what());
    }
  });
  // The record comes before the diagram because minimise returns it: pybind11 writes a method's
  // signature into its help when the method is defined, and would show the C++ name of a type not
  // yet registered.
  define_relaxation_record(m);
  define_diagram(m);
  // A function of the module rather than of the class, so scripts write plenko.load(path); what it
  // returns is a plenko.Diagram like any other. All arguments but the path must be named.
  m.def("load", &load, "path"_a, py::kw_only(), "domain"_a = py::none(), "height"_a = py::none(),
        "density"_a = py::none(), "gamma"_a = py::none(),
        "The generators of a point file, in the domain it names unless another is given.");
}
