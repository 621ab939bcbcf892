#ifndef PLENKO_BATCH_STOP_SIGNALS_H
#define PLENKO_BATCH_STOP_SIGNALS_H

#include <csignal>
#include <string>

// While it lives, SIGINT and SIGTERM ask the run to stop rather than end
// the process, so that the steps done are kept; a second one ends it at
// once, as the signal would have. SIGPIPE is ignored, so that a closed
// pipe is a write that fails, not the end of the process.
class Stop_signals {
public:
  Stop_signals();
  ~Stop_signals();
  Stop_signals(const Stop_signals&) = delete;
  Stop_signals& operator=(const Stop_signals&) = delete;

  // The signal that asked to stop, or 0.
  int received() const;
  // "SIGINT", "SIGTERM".
  static std::string name(int signal);
  // What a shell reports of a process the signal ended: 128 + the signal.
  static int exit_status(int signal) { return 128 + signal; }

private:
  struct sigaction interrupt {}, terminate {}, pipe {};
};

#endif
