#ifndef PLENKO_BATCH_SPECTRUM_RESULTS_H
#define PLENKO_BATCH_SPECTRUM_RESULTS_H

#include "command_line/run_options.h"
#include "document/document.h"

#include <string>

// The blue-noise measures a batch run writes of its generators at the end.

// Throws a File_error, before any work, for a picture named as neither
// PNG nor JPEG.
void check_periodogram_results(const Run_options& o);

// Writes the table and the picture asked for, under the caller's group of
// part files, and returns the line that tells the spectrum's peak, its
// power at low frequencies and the normalised least distance; nothing when
// neither was asked for.
std::string save_periodogram_results(const Diagram& d, const Run_options& o);

#endif
