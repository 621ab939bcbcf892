#include "app/plenko_app.h"
#include "batch/batch_run.h"
#include "command_line/opening.h"
#include "command_line/run_options.h"

#include <iostream>
#include <stdexcept>

// The command line decides between the window and a run without one,
// which opens no window system at all. Both open the document the options
// ask for alike, from one seed; the window's is read before the window
// opens, so that a bad file ends the program as it does a batch run.
int main(int argc, char** argv)
{
  Run_options options;
  if (const int status = read_command_line(argc, argv, options); status >= 0)
    return status;
  if (options.batch)
    return run_batch(options);
  try {
    theApp.opening = open_as_asked(options, true);
  } catch (const std::runtime_error& error) {  // File_error, Not_enough_memory
    std::cerr << "plenko: " << error.what() << "\n";
    return 1;
  }
  return AfxWinMain(1, argv);  // Qt's own options are not the program's
}
