#ifndef PLENKO_COMMAND_LINE_OPENING_H
#define PLENKO_COMMAND_LINE_OPENING_H

#include "command_line/run_options.h"
#include "document/density_source.h"
#include "document/document.h"

#include <functional>
#include <optional>

// What the command line asks a document to open on, whichever front end
// shows it: the run description with its seed, domain and density, and the
// generators it starts from. Both the batch mode and the window open their
// document through it, so the same arguments give the same run in either.
// It is read and made before the front end starts, so that a file that
// cannot be read ends the program before a window opens.
struct Opening {
  Run_description run;
  std::optional<Density_source> density;
  Prepared_start start;
};

// Reads the density's picture, keeping what a view needs of it when asked,
// and makes the start from the seed of the options, which
// read_command_line fixes.
// `check` sees the start's plan before any work. Throws File_error for a
// file that cannot be read, Not_enough_memory for generators that cannot
// fit.
Opening open_as_asked(const Run_options& options, bool for_a_view,
                      const std::function<void(const Start_plan&)>& check = {});

// The document takes the opening's run description, domain, density and
// generators, the random source they were drawn from with them.
Document::Change take_opening(Document& document, Opening& opening);

#endif
