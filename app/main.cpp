#include "app/plenko_app.h"
#include "batch/batch_run.h"
#include "command_line/run_options.h"
#include "document/start.h"

#include <stdexcept>

#include <iostream>

// The command line decides between the window and a run without one,
// which opens no window system at all. A file to open is read before the
// window opens, so that a bad one ends the program as a bad batch file does.
int main(int argc, char** argv)
{
  Run_options options;
  if (const int status = read_command_line(argc, argv, options); status >= 0)
    return status;
  if (options.batch)
    return run_batch(options);
  theApp.start_seed = options.seed;
  if (!options.points_file.empty()) {
    try {
      Start_plan plan;
      plan.start = Start::from_file(options.points_file);
      theApp.start_points = prepare_start(std::move(plan));
    } catch (const std::runtime_error& error) {  // File_error, Not_enough_memory
      std::cerr << "plenko: " << error.what() << "\n";
      return 1;
    }
  }
  return AfxWinMain(1, argv);  // Qt's own options are not the program's
}
