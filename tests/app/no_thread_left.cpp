#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
// left to run. Qt's threads are detached: one that Qt waited for may still
// be on its way out, so this waits until it is gone, and a thread still
// there after a while fails the run. Only where the leak check runs:
// ThreadSanitizer keeps a thread of its own to the end.
#if defined(__SANITIZE_ADDRESS__)
namespace {

std::vector<std::string> other_threads()
{
  const std::string self = std::to_string(gettid());
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self)
      continue;
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    names.push_back(name);
  }
  return names;
}

void fail_if_a_thread_is_left()
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::string> left;
  while (!(left = other_threads()).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (const std::string& name : left)
    std::fprintf(stderr, "a thread is left running at exit: %s\n", name.c_str());
  if (!left.empty())
    std::_Exit(EXIT_FAILURE);
}

const int registered = std::atexit(fail_if_a_thread_is_left);

}  // namespace
#endif
