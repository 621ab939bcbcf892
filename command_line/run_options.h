#ifndef PLENKO_COMMAND_LINE_RUN_OPTIONS_H
#define PLENKO_COMMAND_LINE_RUN_OPTIONS_H

#include "diagram/most_generators.h"
#include "diagram/run_description.h"
#include "picture/svg_paper.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the command line asks of one run of the program. The window takes
// the run and its start as the batch mode does; the steps and the results
// are the batch mode's alone.
struct Run_options {
  bool batch = false;
  // What defines the run, the seed too (the clock's unless one is asked
  // for); a loaded file brings its own domain unless one is asked for.
  Run_description run;
  bool domain_asked = false;
  // The domain becomes the rectangle the density's picture fills.
  bool fit_density = false;
  // The start: random generators unless a grid, a lattice or a file is
  // asked for; the window's FILE is a file to load.
  unsigned int seeding = 1;  // the random start repeats the window's k-th seeding
  unsigned int random = 20;
  unsigned int grid = 0;
  unsigned int hex = 0;
  std::string load;
  // The steps: a fixed number, or until converged by the run's stop rule,
  // tolerance and most steps; by the run's method either way.
  std::size_t steps = 0;
  bool until = false;
  // The results; the log may go to standard output. The generators are
  // saved as GeoJSON points when the name ends .geojson or .json.
  std::string save, cells, svg, png, log;
  // The blue-noise measures of the generators at the end: a CSV table, and
  // a picture of the periodogram and its radial average.
  std::string spectrum, spectrum_png;
  // The pictures show the generators as stipples, black dots on white,
  // sized as `paper` says. The SVG lies on it; its side in pixels is the
  // PNG's too.
  bool stipples = false;
  Svg_paper paper;
};

// "-" names standard output where a name may: for the log alone.
inline bool names_standard_output(const std::string& name)
{
  return name == "-";
}

// Reads the command line into `options`. Returns -1 when the program is to
// go on, otherwise the exit status: 0 after printing the usage for --help,
// 2 after printing one line about a bad argument and where to read more.
int read_command_line(int argc, char** argv, Run_options& options);

#endif
