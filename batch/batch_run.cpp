#include "batch/batch_run.h"

#include "diagram/memory_budget.h"
#include "document/document.h"
#include "document/seconds_since.h"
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

namespace {

// One CSV line per step, with the starting state as step 0: to standard
// output as it goes, or to a file that appears when the run is done.
class Step_log {
public:
  explicit Step_log(const std::string& path) : path(path)
  {
    if (!path.empty())
      write(step_log_header());
  }

  bool wanted() const { return !path.empty(); }

  void step(const Step_record& measured) { write(step_log_line(measured)); }

  void finish()
  {
    if (path.empty() || path == "-")
      return;
    Part_file file(path);
    file.write(text.data(), text.size());
    file.commit();
  }

private:
  void write(const std::string& line)
  {
    if (path == "-")
      std::cout << line << std::flush;
    else
      text += line;
  }

  const std::string path;
  std::string text;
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

Start start_of(const Run_options& o)
{
  if (!o.load.empty())
    return Start::from_file(o.load, o.domain_asked ? std::optional<Domain>(o.run.domain)
                                                   : std::nullopt);
  if (o.hex > 0)
    return Start::hexagonal_rows(o.hex);
  if (o.grid > 0)
    return Start::on_a_grid(o.grid);
  return Start::random_generators(o.random, o.seeding);
}

void start(Document& document, const Run_options& o)
{
  document.run = o.run;
  document.set_domain(o.run.domain);
  if (!o.run.density_image.empty())
    document.set_density(Density_source(o.run.density_image, o.run.gamma, false));
  Prepared_start made = prepare_start(document.plan(start_of(o)));
  document.adopt(made);
  if (made.merged > 0)
    std::cerr << "plenko: " << o.load << ": " << repeated_points_merged(made.merged) << "\n";
}

// Each step is timed with the measures of the pass after it, which the next
// step takes its centroids from; the log's own writing is not.
void relax(Document& document, const Run_options& o, Step_log& log)
{
  if (log.wanted())
    log.step(document.history.steps.back());
  Progress progress(document.random.last_seed());
  auto since = std::chrono::steady_clock::now();
  auto after_step = [&] {
    document.diagram.energy();  // the pass the next step takes its centroids from
    document.record_measures(seconds_since(since));
    const Step_record& measured = document.history.steps.back();
    if (log.wanted())
      log.step(measured);
    progress.step(measured);
    since = std::chrono::steady_clock::now();
    return true;
  };
  relax(document.diagram, o.until ? document.relaxation_until_converged() : document.steps(o.steps),
        after_step);
}

// A picture that could not be saved under its name is refused before the run.
void check_result_names(const Run_options& o)
{
  if (!o.svg.empty())
    check_picture_format(o.svg, {Picture_format::svg});
  if (!o.png.empty())
    check_picture_format(o.png, {Picture_format::png, Picture_format::jpeg});
}

void save_results(const Diagram& d, const Run_options& o)
{
  if (!o.save.empty())
    save_points(d, o.save);
  if (!o.svg.empty() && o.stipples)
    save_stipple_svg(d, o.dot_radius, o.size, o.svg);
  else if (!o.svg.empty())
    save_svg(d, Frame_layers(), o.size, o.size, o.svg);
  if (!o.png.empty() && o.stipples)
    save_stipple_image(d, o.dot_radius, o.size, o.png);
  else if (!o.png.empty())
    save_image(d, Frame_layers(), o.size, o.size, o.png);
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
  std::size_t generators = generators_asked(options);
  try {
    check_result_names(options);
    Document document(Random_source::started_from(options.seed.value_or(Random_source::clock_seed())));
    start(document, options);
    generators = document.diagram.number_of_vertices();
    Step_log log(options.log);
    relax(document, options, log);
    save_results(document.diagram, options);
    log.finish();
  } catch (const File_error& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    return 1;
  } catch (const Not_enough_memory& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "plenko: " << Not_enough_memory(std::max<std::size_t>(generators, 1)).what()
              << "\n";
    return 1;
  }
  return 0;
}
