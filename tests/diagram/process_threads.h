#ifndef PLENKO_TESTS_PROCESS_THREADS_H
#define PLENKO_TESTS_PROCESS_THREADS_H

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <thread>

inline std::size_t threads_of_this_process()
{
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

// Waits, for at most ten seconds, until the process is down to the
// thread that asks, as idle helpers end.
inline std::size_t threads_left_after_waiting()
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (threads_of_this_process() > 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return threads_of_this_process();
}

#endif
