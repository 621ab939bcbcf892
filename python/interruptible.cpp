#include "python/interruptible.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <future>
#include <system_error>

namespace py = pybind11;

void run_interruptibly(const std::function<void(Work_progress& progress)>& work)
{
  Work_progress progress;
  bool interrupted = false;
  {
    py::gil_scoped_release unlocked;
    std::future<void> done;
    try {
      done = std::async(std::launch::async, [&] { work(progress); });
    } catch (const std::system_error&) {
      work(progress);
      return;
    }
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
      if (interrupted)
        continue;
      py::gil_scoped_acquire held;
      // Python's handlers run only here: a signal becomes its exception,
      // which stays set on this thread until the work has stopped.
      interrupted = PyErr_CheckSignals() != 0;
      if (interrupted)
        progress.request_stop();
    }
    done.get();
  }
  if (interrupted)
    throw py::error_already_set();
}
