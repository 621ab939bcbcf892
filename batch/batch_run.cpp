#include "batch/batch_run.h"

#include "diagram/relaxation.h"
#include "files/part_file.h"
#include "files/point_file.h"
#include "files/step_log.h"
#include "picture/picture.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>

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
  if (!o.load.empty()) {
    load_points(o.load, d);
    if (o.domain_asked)
      d.set_domain(o.run.domain);
  } else if (o.hex > 0)
    d.generate_hexagonal(o.hex, true);
  else if (o.grid > 0)
    d.generate_grid(o.grid, true);
  else
    d.generate_random(o.random, true);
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

void save_results(const Diagram& d, const Run_options& o)
{
  if (!o.save.empty())
    save_points(d, o.save);
  if (!o.svg.empty())
    save_svg(d, Frame_layers(), o.size, o.size, o.svg);
  if (!o.png.empty())
    save_png(d, Frame_layers(), o.size, o.size, o.png);
}

}  // namespace

int run_batch(const Run_options& options)
{
  try {
    Diagram diagram;
    start(diagram, options);
    Step_log log(options.log);
    relax(diagram, options, log);
    save_results(diagram, options);
    log.finish();
  } catch (const File_error& error) {
    std::cerr << "plenko: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
