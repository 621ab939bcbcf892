#include "batch/batch_run.h"

#include "batch/periodogram_results.h"
#include "batch/standard_output.h"
#include "batch/stop_signals.h"
#include "batch/writable_target.h"

#include "command_line/opening.h"
#include "diagram/memory_budget.h"
#include "document/document.h"
#include "document/seconds_since.h"
#include "files/diagram_geojson.h"
#include "files/part_file.h"
#include "files/point_file.h"
#include "files/step_log.h"
#include "picture/picture.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

// One CSV line per step, with the starting state as step 0, to standard
// output as it goes; a log file is written with the other results.
class Step_log {
public:
  Step_log(const std::string& path, Standard_output& out)
      : out(names_standard_output(path) ? &out : nullptr)
  {
    if (this->out)
      this->out->write(step_log_header());
  }

  void step(const Step_record& measured)
  {
    if (out)
      out->write(step_log_line(measured));
  }

private:
  Standard_output* const out;
};

// On a terminal, one line of progress that each step rewrites.
class Progress {
public:
  explicit Progress(std::uint32_t seed) : seed(seed), shown(::isatty(STDERR_FILENO)) {}
  ~Progress()
  {
    if (shown && any)
      std::cerr << "\n";
  }

  void step(const Step_record& r)
  {
    if (!shown)
      return;
    any = true;
    std::cerr << "\rseed " << seed << "  step " << r.step << "  " << r.n
              << " generators  gradient " << r.gradient << "   " << std::flush;
  }

private:
  const std::uint32_t seed;
  const bool shown;
  bool any = false;
};

// A minimiser that cannot fit beside its generators is refused before they
// are made; a file's are counted once it is read, at the minimiser's start.
void check_minimiser_memory(const Run_options& o, std::size_t generators)
{
  const bool steps = o.until || o.steps > 0;
  if (o.run.method == Relaxation_method::quasi_newton && steps && generators > 0)
    require_memory_for_minimiser(generators, o.run.memory, false);
}

void start(Document& document, const Run_options& o)
{
  Opening opening = open_as_asked(o, false, [&o](const Start_plan& plan) {
    check_minimiser_memory(o, plan.generators);
  });
  take_opening(document, opening);
  if (opening.start.merged > 0)
    std::cerr << "plenko: " << o.load << ": " << repeated_points_merged(opening.start.merged) << "\n";
}

// Each step is timed with the measures of the pass after it, which the next
// step takes its centroids from; the log's own writing is not. A signal to
// stop ends the run after the step under way.
Relaxation_report relax(Document& document, const Run_options& o, Standard_output& out,
                        const Stop_signals& signals)
{
  Step_log log(o.log, out);
  log.step(document.history.steps.back());
  Relaxation_report report;
  report.stopped = signals.received() != 0;
  if (report.stopped)
    return report;
  if (too_few_to_relax(document.diagram) && (o.until || o.steps > 0))
    std::cerr << "plenko: " << too_few_generators_message << "\n";
  Progress progress(document.random.last_seed());
  auto since = std::chrono::steady_clock::now();
  auto after_step = [&] {
    document.diagram.energy();  // the pass the next step takes its centroids from
    document.record_measures(seconds_since(since));
    const Step_record& measured = document.history.steps.back();
    log.step(measured);
    progress.step(measured);
    since = std::chrono::steady_clock::now();
    return !signals.received();
  };
  return relax(document.diagram,
               o.until ? document.relaxation_until_converged() : document.steps(o.steps), after_step);
}

std::vector<std::string> result_files(const Run_options& o)
{
  std::vector<std::string> files;
  for (const std::string* name :
       {&o.save, &o.cells, &o.svg, &o.png, &o.log, &o.spectrum, &o.spectrum_png})
    if (!name->empty() && !names_standard_output(*name))
      files.push_back(*name);
  return files;
}

// A result that could not be saved under its name, or in its folder, is
// refused before the run.
void check_results(const Run_options& o)
{
  if (!o.svg.empty())
    check_picture_format(o.svg, {Picture_format::svg});
  if (!o.png.empty())
    check_picture_format(o.png, {Picture_format::png, Picture_format::jpeg});
  if (!o.cells.empty() && !names_geojson(o.cells))
    throw File_error(o.cells + ": the cells are saved as GeoJSON, in a file named .geojson or .json");
  check_periodogram_results(o);
  for (const std::string& file : result_files(o))
    check_writable(file);
}

// Every result file replaces its target, or none does. A capacity run's
// pictures draw the power cells it ended on.
void save_results(const Document& document, const Run_options& o, const Relaxation_report& report)
{
  Part_file_group results;
  const Diagram& d = document.diagram;
  Frame_layers layers;
  if (report.capacity)
    layers.power_cells = standing(report.capacity->cells, d);
  if (!o.save.empty() && names_geojson(o.save))
    save_generators_geojson(d, o.save);
  else if (!o.save.empty())
    save_points(d, o.save);
  if (!o.cells.empty())
    save_cells_geojson(d, o.cells);
  if (!o.svg.empty() && o.stipples)
    save_stipple_svg(d, o.paper, o.svg);
  else if (!o.svg.empty())
    save_svg(d, layers, o.paper, o.svg);
  if (!o.png.empty() && o.stipples)
    save_stipple_image(d, o.paper.dots, o.paper.side, o.png);
  else if (!o.png.empty())
    save_image(d, layers, o.paper.side, o.png);
  if (!o.log.empty() && !names_standard_output(o.log))
    save_step_log(document.history.steps, o.log);
  const std::string spectrum = save_periodogram_results(d, o);
  results.commit();
  if (!spectrum.empty())
    std::cerr << "plenko: " << spectrum << "\n";
}

// What a run to a tolerance that did not reach it ended on.
void tell_if_not_converged(const Document& document, const Run_options& o,
                           const Relaxation_report& report)
{
  if (!o.until || report.converged || report.stopped || document.diagram.number_of_vertices() < 3)
    return;
  const Step_record& last = document.history.steps.back();
  const bool on_gradient = o.run.stop_rule == Stop_rule::gradient;
  std::cerr << "plenko: not converged: "
            << (report.steps >= o.run.most_steps
                    ? "--max-steps " + std::to_string(o.run.most_steps) + " reached"
                    : "no step lowers the energy any further after " +
                          std::to_string(report.steps) + " steps");
  if (report.capacity)
    std::cerr << "; the power cells' gradient is " << report.capacity->gradient
              << " mean spacings and their mass error " << report.capacity->mass_error
              << ", not both below " << o.run.tolerance << " and " << o.run.mass_tolerance << "\n";
  else
    std::cerr << "; the " << (on_gradient ? "gradient" : "largest displacement") << " is "
              << (on_gradient ? last.gradient : last.largest_displacement)
              << " mean spacings, not below " << o.run.tolerance << "\n";
}

// Generators whose power cells are empty are kept, and said.
void tell_hidden_generators(const Relaxation_report& report)
{
  if (report.capacity && report.capacity->hidden > 0)
    std::cerr << "plenko: " << hidden_generators_text(report.capacity->hidden) << "\n";
}

// The generators a run asks for, for a message about memory; a file's are
// known once it is read.
std::size_t generators_asked(const Run_options& o)
{
  if (!o.load.empty())
    return 0;
  if (o.hex > 0)
    return std::size_t(o.hex) * o.hex;
  return o.grid > 0 ? o.grid : o.random;
}

}  // namespace

int run_batch(const Run_options& options)
{
  const Stop_signals signals;
  Standard_output out;
  std::size_t generators = generators_asked(options), steps = 0;
  int status = 0;
  try {
    check_results(options);
    Document document(Random_source::started_from(*options.run.seed));
    start(document, options);
    generators = document.diagram.number_of_vertices();
    const Relaxation_report report = relax(document, options, out, signals);
    steps = report.steps;
    save_results(document, options, report);
    tell_if_not_converged(document, options, report);
    tell_hidden_generators(report);
  } catch (const File_error& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    status = 1;
  } catch (const Not_enough_memory& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    status = 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "plenko: " << Not_enough_memory(std::max<std::size_t>(generators, 1)).what()
              << "\n";
    status = 1;
  }
  // The results of the steps done are written unless an error said otherwise.
  const int signal = signals.received();
  if (signal)
    std::cerr << "plenko: " << Stop_signals::name(signal) << ": stopped after " << steps
              << (steps == 1 ? " step" : " steps") << "\n";
  if (status != 0 || out.failed())
    return 1;
  return signal ? Stop_signals::exit_status(signal) : 0;
}
