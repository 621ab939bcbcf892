#ifndef PLENKO_BATCH_BATCH_RUN_H
#define PLENKO_BATCH_BATCH_RUN_H

#include "command_line/run_options.h"

// A run without a window: the start, the Lloyd steps and the results that
// `options` ask for. Returns the exit status: 0, or 1 when a file could not
// be read or written or the generators do not fit in memory, after one line
// about it on standard error. A result
// file that cannot be written leaves no part of itself behind.
int run_batch(const Run_options& options);

#endif
