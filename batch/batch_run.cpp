#include "batch/batch_run.h"

#include "diagram/convergence.h"
#include "diagram/memory_budget.h"
#include "diagram/relaxation.h"
#include "files/density_picture.h"
#include "files/part_file.h"
#include "files/point_file.h"
#include "files/step_log.h"
#include "picture/picture.h"

#include <unistd.h>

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

  void step(const Diagram& d, std::size_t step, double seconds)
  {
    write(step_log_line({step, d.number_of_vertices(), d.energy(), d.largest_displacement(),
                         d.mean_displacement(), seconds, d.gradient()}));
  }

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
  Progress() : shown(::isatty(STDERR_FILENO)) {}
  ~Progress()
  {
    if (shown && any)
      std::cerr << "\n";
  }

  void step(const Diagram& d, std::size_t step)
  {
    if (!shown)
      return;
    any = true;
    std::cerr << "\rseed " << random_source().last_seed() << "  step " << step << "  "
              << d.number_of_vertices() << " generators  gradient " << d.gradient()
              << "   " << std::flush;
  }

private:
  const bool shown;
  bool any = false;
};

void start(Diagram& d, const Run_options& o)
{
  d.set_domain(o.run.domain);
  if (!o.run.density_image.empty())
    d.set_density(read_density(o.run.density_image, o.run.gamma));
  if (!o.load.empty()) {
    if (const std::size_t merged = load_points(o.load, d))
      std::cerr << "plenko: " << o.load << ": " << repeated_points_merged(merged) << "\n";
    if (o.domain_asked)
      d.set_domain(o.run.domain);
  } else if (o.hex > 0) {
    d.generate_hexagonal(o.hex, true);
  } else if (o.grid > 0) {
    d.generate_grid(o.grid, true);
  } else {
    random_source().skip_to_seeding(o.seeding);
    d.generate_random(o.random, true);
  }
}

// Each step is timed with the measures of the pass after it, which the next
// step takes its centroids from; the log's own writing is not. A fixed
// number of steps is a run to a tolerance never reached.
void relax(Diagram& d, const Run_options& o, Step_log& log)
{
  if (log.wanted())
    log.step(d, 0, 0);
  Progress progress;
  std::size_t step = 0;
  auto since = std::chrono::steady_clock::now();
  auto after_step = [&] {
    if (log.wanted())
      d.energy();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - since;
    ++step;
    if (log.wanted())
      log.step(d, step, took.count());
    progress.step(d, step);
    since = std::chrono::steady_clock::now();
    return true;
  };
  Run_description run = o.run;
  if (!o.until) {
    run.most_steps = o.steps;
    run.tolerance = 0;
  }
  if (run.most_steps > 0)
    relax_until(d, run, after_step);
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
    Diagram diagram;
    start(diagram, options);
    generators = diagram.number_of_vertices();
    Step_log log(options.log);
    relax(diagram, options, log);
    save_results(diagram, options);
    log.finish();
  } catch (const File_error& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    return 1;
  } catch (const Not_enough_memory& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    if (generators == 0)
      std::cerr << "plenko: " << options.load << ": not enough memory to read it\n";
    else
      std::cerr << "plenko: " << Not_enough_memory(generators).what() << "\n";
    return 1;
  }
  return 0;
}
