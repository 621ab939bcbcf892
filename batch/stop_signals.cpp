#include "batch/stop_signals.h"

namespace {

volatile std::sig_atomic_t stop_signal = 0;

extern "C" void ask_to_stop(int signal)
{
  stop_signal = signal;
}

// A signal ignored when the program started, as a shell ignores SIGINT for
// a job in the background, stays ignored.
void ask_to_stop_on(int signal, struct sigaction& before)
{
  ::sigaction(signal, nullptr, &before);
  if (before.sa_handler == SIG_IGN)
    return;
  struct sigaction asking {};
  asking.sa_handler = ask_to_stop;
  sigemptyset(&asking.sa_mask);
  // Reset on delivery, so that a second signal has its usual effect; and
  // restarting, so that a write under way is not cut short by the first.
  asking.sa_flags = SA_RESETHAND | SA_RESTART;
  ::sigaction(signal, &asking, nullptr);
}

}  // namespace

Stop_signals::Stop_signals()
{
  stop_signal = 0;
  ask_to_stop_on(SIGINT, interrupt);
  ask_to_stop_on(SIGTERM, terminate);
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  ::sigaction(SIGPIPE, &ignoring, &pipe);
}

Stop_signals::~Stop_signals()
{
  ::sigaction(SIGINT, &interrupt, nullptr);
  ::sigaction(SIGTERM, &terminate, nullptr);
  ::sigaction(SIGPIPE, &pipe, nullptr);
}

int Stop_signals::received() const
{
  return stop_signal;
}

std::string Stop_signals::name(int signal)
{
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "signal " + std::to_string(signal);
}
