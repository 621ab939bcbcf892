#ifndef PLENKO_BATCH_BATCH_RUN_H
#define PLENKO_BATCH_BATCH_RUN_H

#include "command_line/run_options.h"

// A run without a window: the start, the Lloyd steps and the results that
// `options` ask for, from the seed they fix. Returns the exit status: 0, or
// 1 when a file or standard output could not be read or written or the
// generators do not fit in memory, after one line about it on standard
// error. Result files are checked before any work, and replace their
// targets all together or not at all. SIGINT or SIGTERM ends the run after
// the step under way, with the results of the steps done, and 128 + the
// signal.
int run_batch(const Run_options& options);

#endif
