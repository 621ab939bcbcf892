#ifndef PLENKO_PYTHON_INTERRUPTIBLE_H
#define PLENKO_PYTHON_INTERRUPTIBLE_H

#include "diagram/work_progress.h"

#include <functional>

// Runs `work` on a thread of its own while the calling thread waits without
// holding the GIL, so that the script's other threads run meanwhile. The
// waiting thread looks for signals every few milliseconds: on Ctrl+C it asks
// the work to stop through `progress`, waits until it has, and raises
// KeyboardInterrupt. Whatever the work did before it stopped is kept. The
// work may take the GIL itself to call back into Python; what it throws is
// thrown again here. Where no thread can be started, the work runs on the
// calling thread, and Ctrl+C is heard once it ends.
void run_interruptibly(const std::function<void(Work_progress& progress)>& work);

#endif
