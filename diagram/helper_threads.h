#ifndef PLENKO_HELPER_THREADS_H
#define PLENKO_HELPER_THREADS_H

#include <cstddef>
#include <exception>
#include <functional>

// Threads kept waiting for work, up to one fewer than the cores, so that a
// pass over the cells or a vector need not start threads of its own: at a
// million generators an evaluation makes dozens of such passes, and
// starting fourteen threads for each, then freeing their stacks, cost more
// time in the kernel than the passes took. Helpers start when work is first
// offered and end after half a second without any.
//
// A caller offers `take` to at most `helpers` of them, calls it itself, and
// then waits only for the helpers that took it up; one that was busy, or
// never started, as under a limit on processes or after a fork, is only a
// call fewer. So a call of `take` may offer work of its own to the others,
// and none waits for a thread that waits for it.
void call_with_helpers(std::size_t helpers, const std::function<void()>& take);

// The cores, asked of the system once: asking is a system call, and a run
// would ask before every pass.
std::size_t number_of_cores();

#endif
