#ifndef PLENKO_PLATFORM_HANDLER_GUARD_H
#define PLENKO_PLATFORM_HANDLER_GUARD_H

#include <exception>

// Qt cannot carry an exception through its event loop, so what a handler
// of the program throws stops at the edge between the two, here. The
// application hears of it (CWinApp::ProcessWndProcException) from the event
// loop once the handler is left, so that the report it shows runs no loop
// inside a paint. One failure is told at a time: those that come while one
// waits or shows (a paint failing again behind its report) are let go.
void pass_failure_on(std::exception_ptr failure) noexcept;

// The wait cursors shown, so that those of a handler that threw before it
// could take them back are taken back for it.
int wait_cursors_shown();
void take_back_wait_cursors(int down_to);

template <class Handler>
void guarded(Handler&& handler) noexcept
{
  const int cursors = wait_cursors_shown();
  try {
    handler();
  } catch (...) {
    take_back_wait_cursors(cursors);
    pass_failure_on(std::current_exception());
  }
}

#endif
