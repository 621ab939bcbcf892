/*
 * Turns the program's arguments into a Run_options with CLI11. The describe functions add the
 * options group by group, bound to fields of that struct or to small setters, with each value's
 * own check and the needs and exclusions between options. Once the line is parsed, a callback
 * makes the checks that take several values together. read_command_line runs the parse and tells
 * its caller to go on or which status to exit with. The order of the describe calls matters, as
 * later ones refer to options that earlier ones add.
 */
#include "command_line/run_options.h"

#include "command_line/choice_checks.h"
#include "command_line/name_checks.h"
#include "command_line/number_checks.h"
#include "command_line/usage_formatter.h"
#include "diagram/domain_kinds.h"
#include "diagram/random_source.h"
#include "files/lower_case.h"
#include "files/outline_format.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Far more than any run needs, and few enough that a typing slip is caught.
constexpr std::uint64_t most_steps = 1000000000;
constexpr std::uint64_t most_seedings = std::numeric_limits<unsigned int>::max();

// Two results under one name would leave only the one written last.
void check_results_apart(const Run_options& o)
{
  // Each pair is compared once, and the error falls on the later entry of this table, whatever the
  // order typed: `--cells a --save a` fails as `--cells: names the file that --save writes`.
  const std::vector<std::pair<const char*, const std::string*>> results = {
      {"--save", &o.save}, {"--cells", &o.cells}, {"--svg", &o.svg}, {"--png", &o.png}, {"--log", &o.log},
      {"--spectrum", &o.spectrum}, {"--spectrum-png", &o.spectrum_png}};
  const auto place = [](const std::string& name) {
    // Different spellings must compare equal, as out.svg and ./out.svg do once made absolute and
    // normal. weakly_canonical then follows symbolic links in the part of the path that exists,
    // and accepts a result file that is not there yet, where canonical would fail.
    const std::filesystem::path written = std::filesystem::absolute(name).lexically_normal();
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(written, error);
    return error ? written : resolved;  // the folder that cannot be read is refused later
  };
  const auto a_file = [](const std::string& name) {
    // An empty name is a result not asked for, and standard output is no file, so neither can
    // clash.
    return !name.empty() && !names_standard_output(name);
  };
  for (std::size_t i = 0; i < results.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const std::string &first = *results[j].second, &second = *results[i].second;
      if (a_file(first) && a_file(second) && place(first) == place(second))
        throw CLI::ValidationError(results[i].first,
                                   std::string("names the file that ") + results[j].first + " writes");
    }
}

// Options that would change nothing in the run asked for.
void check_options_apply(const Run_options& o, const CLI::App& app)
{
  // app.count tells an option that was typed from a field still at its default, so --max-steps is
  // refused here even when its value equals the default. --until and --until-largest both set
  // o.until. Making --max-steps need both options would not do, as they exclude each other.
  if (app.count("--max-steps") > 0 && !o.until)
    throw CLI::RequiresError("--max-steps", "--until or --until-largest");
  // Judged by the kind left after the whole parse, so --height may stand before --domain on the
  // line.
  if (app.count("--height") > 0 &&
      (o.run.domain.kind == Domain::square || o.run.domain.kind == Domain::polygon))
    throw CLI::ValidationError("--height", "is the height of --domain periodic or rectangle");
  if (app.count("--omega") > 0 && o.run.method != Relaxation_method::overrelaxed)
    throw CLI::ValidationError("--omega", "is the over-relaxation of --method overrelaxed");
  // Either format will do for --stipples and --size. CLI11's needs asks for every option it is
  // given, so the choice between two is checked by hand.
  const bool pictures = !o.svg.empty() || !o.png.empty();
  if (o.stipples && !pictures)
    throw CLI::RequiresError("--stipples", "--svg or --png");
  if (app.count("--size") > 0 && !pictures)
    throw CLI::RequiresError("--size", "--svg or --png");
  // The options' own checks only hold the numbers to most_generators_in_a_run, the limit of a
  // batch run. The window's limit depends on --batch, which may come later on the line, so it
  // waits until here.
  const std::string window_most = std::to_string(most_generators_in_the_window);
  if (!o.batch && o.random > most_generators_in_the_window)
    throw CLI::ValidationError("--random", "more than " + window_most + " generators needs --batch");
  if (!o.batch && o.grid > most_generators_in_the_window)
    throw CLI::ValidationError("--grid", "more than " + window_most + " generators needs --batch");
}

// THE SVG ON PAPER
// A page, a scale, the domain's outline and the dots' radius in millimetres.

void check_dot_bounds(const Run_options& o)
{
  const Svg_paper& p = o.paper;
  // Each bound has passed its own range check by now, and only the pair can still be wrong. Equal
  // bounds pass, and so does one bound alone.
  if (p.least_dot && p.greatest_dot && *p.least_dot > *p.greatest_dot)
    throw CLI::ValidationError("--dot-min", "is more than --dot-max");
}

CLI::Validator page_check()
{
  // CLI11 takes an empty string from a validator as success and any other as the error's text. The
  // value itself is left as typed, and the setter of --page looks it up again.
  return CLI::Validator(
      [](std::string& text) {
        return page_named(text) ? std::string()
                                : "\"" + text + "\" is not a page: " + std::string(page_names);
      },
      page_names);
}

// Called after describe_results, which adds --svg and --stipples. It sets no group of its own, so
// its options fall into the batch group that describe_results left as the default, and come to
// need --batch with the rest.
void describe_paper(CLI::App& app, Run_options& o, CLI::Option* svg, CLI::Option* stipples)
{
  // CLI11 runs an option's check before its function, so page_named finds a page here and its
  // result can be dereferenced. Both setters hold `o` by reference until the parse, so the
  // Run_options must outlive the app.
  const auto on_page = [&o](const std::string& name) {
    o.paper.sizing = Svg_paper::page;
    o.paper.page_size = *page_named(name);
  };
  const auto at_scale = [&o](double mm) {
    o.paper.sizing = Svg_paper::scale;
    o.paper.mm_per_unit = mm;
  };
  const CLI::Validator mm = number_from(Svg_paper::least_mm, Svg_paper::greatest_mm);
  CLI::Option* page = app.add_option_function<std::string>(
                             "--page", on_page,
                             "The SVG on a page, in millimetres (a width alone: as tall as "
                             "the drawing needs), the domain fitted within a margin of 10 mm "
                             "and centred")
                          ->type_name("PAGE")
                          ->check(page_check());
  CLI::Option* scale = app.add_option_function<double>("--scale", at_scale,
                                                       "The SVG at MM millimetres per domain unit")
                           ->type_name("MM")
                           ->check(mm);
  CLI::Option* outline = app.add_flag("--outline", o.paper.outline,
                                      "The domain's outline in the SVG, as a rectangle");
  CLI::Option* dot_mm = app.add_option("--dot-mm", o.paper.dot_radius,
                                       "Radius of the SVG's stipple dots in millimetres: of "
                                       "every dot, or by tone of a dot of the mean mass "
                                       "(default: 0.3 mean spacings)")
                            ->type_name("MM")
                            ->check(mm);
  CLI::Option* dot_min = app.add_option("--dot-min", o.paper.least_dot,
                                        "The SVG's stipple dots at least MM in radius")
                             ->type_name("MM")
                             ->check(mm);
  CLI::Option* dot_max = app.add_option("--dot-max", o.paper.greatest_dot,
                                        "The SVG's stipple dots at most MM in radius")
                             ->type_name("MM")
                             ->check(mm);
  // Both set o.paper.sizing, so with the two together one would silently undo the other.
  page->excludes(scale);
  for (CLI::Option* option : {page, scale, outline, dot_mm, dot_min, dot_max})
    option->needs(svg);
  // The dot options thus need --svg and --stipples both: `--stipples --png a.png --dot-mm 1` is
  // refused, as the PNG takes no radius in millimetres.
  for (CLI::Option* option : {dot_mm, dot_min, dot_max})
    option->needs(stipples);
}

// THE DOMAIN: a kind a name makes, or a domain file.

std::vector<std::string> domain_kind_names()
{
  std::vector<std::string> names;
  // Outlined kinds are left out, so that the usage and the error of --domain list names alone and
  // mention files separately.
  for (const Domain_kind_name& k : domain_kinds)
    if (!k.outlined)
      names.emplace_back(k.name);
  return names;
}

CLI::Validator domain_choice()
{
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // A file is told by its name, before the names of kinds are tried, and nothing is opened.
        // The text stays unchanged, so take_domain repeats the two tests and must keep to the same
        // order and the same lowering of case.
        if (outline_format_named(text) || domain_kind_named(lower_case(text)))
          return "";
        // Each extension brings its own leading space, which also parts the first one from "or a"
        // in the message.
        std::string extensions;
        for (const Outline_extension& e : outline_extensions)
          extensions += " " + std::string(e.extension);
        return "\"" + text + "\" is not one of " + joined(domain_kind_names(), ", ") + " or a" +
               extensions + " file";
      },
      "");
}

// The file's outline is read with the other input files, as the run opens.
void take_domain(Run_description& run, const std::string& value)
{
  if (outline_format_named(value)) {
    run.domain = Domain{Domain::polygon};
    run.domain_file = value;
  } else {
    // domain_choice has accepted the value, so the lookup succeeds. Only the kind is set, leaving
    // the height to --height, and the file name is cleared so that it is set only along with a
    // polygon.
    run.domain.kind = *domain_kind_named(lower_case(value));
    run.domain_file.clear();
  }
}

// The groups of the usage. Options of the first two the window takes as
// the batch mode does; every option added under the last needs --batch. An
// option takes the group of those added before it.
const char* const start_group = "The start, in the window and with --batch (default: --random 20)";
const char* const run_group = "The run, in the window and with --batch";
const char* const batch_group = "The steps and the results, with --batch only";

void describe_start(CLI::App& app, Run_options& o)
{
  // CLI11 copies the defaults into an option as it is added, so the group has to be set before the
  // first one.
  app.option_defaults()->group(start_group);
  // A name without dashes makes a positional argument. It fills the same field as --load, and the
  // two exclude each other below, so neither can overwrite the other.
  CLI::Option* file = app.add_option("FILE", o.load, "Point file to open the window on, as --load")
                          ->type_name("")
                          ->check(file_name(Name_use::input));
  app.add_option("--seed", o.run.seed, "Seed of the random source (default: the clock)")
      ->type_name("S")
      ->check(whole_number(0, std::numeric_limits<std::uint32_t>::max()));
  // needs looks "--seed" up by name at once and throws if it is not there, so --seed has to be
  // added first.
  CLI::Option* seeding = app.add_option("--seeding", o.seeding,
                                        "The random generators of the window's K-th seeding from --seed, "
                                        "as its status bar names it (\"seed 7, 3rd seeding\")")
                             ->type_name("K")
                             ->check(whole_number(1, most_seedings))
                             ->needs("--seed");
  CLI::Option* random = app.add_option("--random", o.random, "N random generators")
                            ->type_name("N")
                            ->check(whole_number(1, most_generators_in_a_run));
  CLI::Option* grid = app.add_option("--grid", o.grid, "The largest square grid of at most N generators")
                          ->type_name("N")
                          ->check(whole_number(1, most_generators_in_a_run));
  // K counts a side, not the generators: the greatest K gives 3162 x 3162 = 9,998,244 of them.
  CLI::Option* hex = app.add_option("--hex", o.hex, "K x K generators of a hexagonal lattice, in offset rows")
                         ->type_name("K")
                         ->check(whole_number(1, 3162));
  CLI::Option* load = app.add_option("--load", o.load, "Generators from a point file")
                          ->type_name("FILE")
                          ->check(file_name(Name_use::input));
  const std::vector<CLI::Option*> starts = {random, grid, hex, load, file};
  // CLI11 records an exclusion on both options, so naming each pair once is enough: five starts
  // make ten pairs.
  for (std::size_t i = 0; i < starts.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      starts[i]->excludes(starts[j]);
  // A seeding number counts random draws, so it goes only with --random or with no start named at
  // all.
  for (CLI::Option* start : {grid, hex, load, file})
    seeding->excludes(start);
}

void describe_run(CLI::App& app, Run_options& o)
{
  app.option_defaults()->group(run_group);
  // One value sets both the kind and the file name, hence a function in place of a bound field.
  // The check passes names and files alike.
  CLI::Option* domain = app.add_option_function<std::string>(
                                "--domain", [&o](const std::string& value) { take_domain(o.run, value); },
                                "The unit square, a periodic rectangle 1 wide, a rectangle 1 "
                                "wide, or the polygons with holes of a GeoJSON (.geojson, .json) "
                                "or well-known text (.wkt) FILE, in the file's own coordinates")
                            ->type_name(joined(domain_kind_names(), "|") + "|FILE")
                            ->check(domain_choice());
  CLI::Option* height = app.add_option("--height", o.run.domain.height,
                                       "Height H of the rectangle of --domain periodic or rectangle")
                            ->type_name("H")
                            ->check(number_from(Domain::least_height, Domain::greatest_height));
  CLI::Option* density = app.add_option("--density", o.run.density_image,
                                        "Weigh the cells by a PNG or JPEG picture, darker denser; "
                                        "--random then draws by it")
                             ->type_name("IMAGE")
                             ->check(file_name(Name_use::input));
  // capture_default_str reads the field as it stands now, so the usage shows the default that
  // Run_description holds and no second copy of it is kept here.
  app.add_option("--gamma", o.run.gamma, "Density (1 - luminance)^G of --density, plus a floor")
      ->type_name("G")
      ->check(number_from(Run_description::least_gamma, Run_description::greatest_gamma))
      ->needs(density)
      ->capture_default_str();
  // The names are in lower case because the typed text is lowered before the search: `--method
  // Quasi-Newton` finds "quasi-newton", becomes the number of Relaxation_method::quasi_newton as
  // text, and CLI11 converts that to the enumeration.
  const Choices<Relaxation_method> methods = {{"lloyd", Relaxation_method::lloyd},
                                              {"overrelaxed", Relaxation_method::overrelaxed},
                                              {"quasi-newton", Relaxation_method::quasi_newton},
                                              {"capacity", Relaxation_method::capacity}};
  taking_one_of(app.add_option("--method", o.run.method,
                               "lloyd: Lloyd steps (the default); overrelaxed: Lloyd steps "
                               "over-relaxed by --omega; quasi-newton: a quasi-Newton minimiser "
                               "of the energy; capacity: steps to the centroids of power cells "
                               "of equal mass, blue noise"),
                methods);
  // The range is open above: 1 is accepted and 2 is not, unlike the closed ranges of the other
  // numbers.
  app.add_option("--omega", o.run.omega, "Over-relaxation W of --method overrelaxed, 1 <= W < 2")
      ->type_name("W")
      ->check(number_from_below(1, 2))
      ->capture_default_str();
  // The picture decides the domain here, so a domain or height given by hand would contradict it,
  // and without a picture there is no shape to take.
  app.add_flag("--fit-density", o.fit_density,
               "Make the domain the rectangle the --density picture fills, its height the "
               "picture's height over its width (0.25 to 4)")
      ->needs(density)
      ->excludes(domain)
      ->excludes(height);
  // Makes the setter for one stopping rule. The rule is copied into it, since the parameter is
  // gone by the time CLI11 calls the setter during the parse, while `o` is held by reference so
  // that the caller's options are filled.
  const auto until_by = [&o](Stop_rule rule) {
    return [&o, rule](double tolerance) {
      o.until = true;
      o.run.stop_rule = rule;
      o.run.tolerance = tolerance;
    };
  };
  CLI::Option* until = app.add_option_function<double>(
                              "--until", until_by(Stop_rule::gradient),
                              "Steps until the gradient, the root-mean-square distance from "
                              "generators to their centroids, falls below TOL mean spacings; in "
                              "the window, the tolerance of Lloyd until converged")
                           ->type_name("TOL")
                           ->check(number_from(smallest_tolerance, largest_tolerance));
  CLI::Option* until_largest = app.add_option_function<double>(
                                      "--until-largest", until_by(Stop_rule::largest_displacement),
                                      "Steps until no generator moves further than TOL mean "
                                      "spacings in a step")
                                   ->type_name("TOL")
                                   ->check(number_from(smallest_tolerance, largest_tolerance));
  // Both write the same rule and tolerance, and a run has room for one of each.
  until->excludes(until_largest);
  app.add_option("--max-steps", o.run.most_steps,
                 "At most K steps with --until or --until-largest; a run they end unconverged "
                 "says so on standard error")
      ->type_name("K")
      ->check(whole_number(1, most_steps))
      ->capture_default_str();
}

void describe_results(CLI::App& app, Run_options& o)
{
  app.option_defaults()->group(batch_group);
  // Zero is allowed, for a run of the start alone; the window bench times such a run to take
  // starting and seeding off its figures.
  CLI::Option* steps = app.add_option("--steps", o.steps, "K steps")
                           ->type_name("K")
                           ->check(whole_number(0, most_steps));
  // A fixed count and a stopping rule are two ways to end a run. The names are looked up at once,
  // so describe_run must have added these options before.
  steps->excludes("--until");
  steps->excludes("--until-largest");
  app.add_option("--save", o.save,
                 "Save the generators to a point file, or as GeoJSON points when FILE ends "
                 ".geojson or .json, in the domain's coordinates")
      ->type_name("FILE")
      ->check(file_name(Name_use::output));
  app.add_option("--cells", o.cells,
                 "Save the cells, clipped to the domain, as GeoJSON: one feature per generator "
                 "with its area, mass and number of sides")
      ->type_name("FILE")
      ->check(file_name(Name_use::output));
  app.add_option("--svg", o.svg, "Save an SVG picture")
      ->type_name("FILE")
      ->check(file_name(Name_use::output));
  app.add_option("--png", o.png, "Save a PNG or JPEG picture, as the name ends")
      ->type_name("FILE")
      ->check(file_name(Name_use::output));
  app.add_option("--size", o.paper.side,
                 "The longer side of the PNG and SVG pictures, the domain keeping its aspect")
      ->type_name("PIXELS")
      ->check(whole_number(1, 16384))
      ->capture_default_str();
  CLI::Option* stipples = app.add_flag("--stipples", o.stipples,
                                       "Pictures of the generators as black dots on white; the "
                                       "SVG's dots in the order a pen plotter had best draw them");
  const Choices<Dot_radius> radii = {{"fixed", Dot_radius::fixed}, {"tone", Dot_radius::tone}};
  taking_one_of(app.add_option("--dot-radius", o.paper.dots,
                               "fixed: the stipples' dots all alike (the default); tone: each "
                               "growing as the square root of its cell's mass"),
                radii)
      ->needs(stipples);
  // The one result that may go to standard output, which is why check_results_apart has to tell
  // that name from a file's.
  app.add_option("--log", o.log,
                 "CSV line per step to FILE, or - for standard output: step, n, energy n*E, "
                 "largest and mean displacement, seconds, gradient")
      ->type_name("FILE")
      ->check(file_name(Name_use::output_or_standard_output));
  app.add_option("--spectrum", o.spectrum,
                 "CSV of the generators' blue-noise measures at the end: the radial power "
                 "spectrum, its anisotropy and the radial distribution function")
      ->type_name("FILE")
      ->check(file_name(Name_use::output));
  app.add_option("--spectrum-png", o.spectrum_png,
                 "PNG or JPEG of the generators' periodogram beside its radial average")
      ->type_name("FILE")
      ->check(file_name(Name_use::output));
}

void describe(CLI::App& app, Run_options& o)
{
  app.description(
      "Plenko: Voronoi diagrams of generators in the unit square, relaxed towards a centroidal\n"
      "Voronoi tessellation by Lloyd's iteration or a quasi-Newton minimiser of the energy.\n"
      "Without --batch it opens its window, on the start and the run asked for.");
  app.formatter(std::make_shared<Usage_formatter>());
  // Added before any group is set, so it stands outside the batch group and the loop below does
  // not make it need itself.
  CLI::Option* batch = app.add_flag("--batch", o.batch, "Run without a window or a display");
  // The order is fixed: describe_results names the --until options that describe_run adds, and
  // describe_paper is handed two options that describe_results adds. get_option throws for one
  // that is not there yet.
  describe_start(app, o);
  describe_run(app, o);
  describe_results(app, o);
  describe_paper(app, o, app.get_option("--svg"), app.get_option("--stipples"));
  // The bare FILE is for opening the window; a batch run takes its points through --load.
  app.get_option("FILE")->excludes(batch);
  // Picked by group and not from a list, so an option added under batch_group needs --batch
  // without another line here. The loop must stay below the last call that adds such options.
  for (CLI::Option* option : app.get_options([](const CLI::Option* option) {
         return option->get_group() == batch_group;
       }))
    option->needs(batch);
  describe_values_with_options(app);
  // CLI11 calls this at the end of the parse, with the fields filled and the needs and exclusions
  // already checked. An error thrown here leaves app.parse as its own errors do, so
  // read_command_line reports both alike.
  app.callback([&o, &app] {
    check_options_apply(o, app);
    check_dot_bounds(o);
    check_results_apart(o);
    // The kind and the height come from separate options, so the rectangle can only be made from
    // the two once both have been read.
    if (o.run.domain.kind == Domain::rectangle)
      o.run.domain = Domain::rectangle_of(o.run.domain.height);
  });
  app.footer(
      "FILE and IMAGE name files, never empty. \"-\" is standard output for --log, and refused\n"
      "by every other option (./- names a file called -). The result files are checked before\n"
      "the run and replace their old files all together or not at all; SIGINT or SIGTERM stops\n"
      "a batch run after the step under way, with the results of the steps done, and it exits\n"
      "with 128 + the signal (130, 143). A file that cannot be read ends the program with\n"
      "status 1 before a window opens.");
}

}  // namespace

// Returns -1 when the options are ready for a run, and otherwise the exit status: 0 after the
// help, 2 for a line that is refused. The fields are filled as the parse goes, so after a 2 they
// may be half set and are not to be used.
int read_command_line(int argc, char** argv, Run_options& options)
{
  CLI::App app("", "plenko");
  describe(app, options);
  try {
    app.parse(argc, argv);
    // run.domain holds a domain whether or not one was typed, so the difference is kept apart.
    options.domain_asked = app.count("--domain") > 0;
    // Drawn once, after the parse, so that a return of -1 leaves a seed in the options even when
    // none was typed.
    if (!options.run.seed)
      options.run.seed = Random_source::clock_seed();
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a kind of ParseError, so it has to be caught first; the other way
    // round, --help would print as an error and return 2.
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "plenko: " << error.what() << "\nRun with --help for more information.\n";
    return 2;
  }
  return -1;
}
