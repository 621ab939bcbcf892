#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The leak check at exit stops every thread to read its stack. Threads
// still there then are trouble: Mesa's rasterisers and Qt's pooled
// threads work or end on their own time, and one that starts or ends, or
// goes on working, while the check stops the world can make the check fail
// or read memory changing under it. So a test run ends with the main
// thread alone: the windowing system closes, and with it Mesa's threads,
// the window's worker and Qt's pool; Qt's D-Bus thread ends with Qt's
// globals.
//
// Registered before Qt registers the end of any of its globals, this runs
// after all of them, with only the leak check, registered first of all,
// left to run; a thread it finds fails the run.
namespace {

void fail_if_a_thread_is_left()
{
  const std::string self = std::to_string(gettid());
  bool left = false;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self)
      continue;
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    std::fprintf(stderr, "a thread is left running at exit: %s\n", name.c_str());
    left = true;
  }
  if (left)
    std::_Exit(EXIT_FAILURE);
}

const int registered = std::atexit(fail_if_a_thread_is_left);

}  // namespace
