#ifndef PLENKO_PLATFORM_WORKER_THREAD_H
#define PLENKO_PLATFORM_WORKER_THREAD_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

// One thread beside the window's, for work that would freeze the window.
// Jobs run one at a time in the order posted. A job's `done` then runs on
// the window's thread, from its event loop, so it may touch the window.
// Destroying the worker waits for the job that runs and drops the rest,
// their `done` included.
class Worker_thread {
public:
  Worker_thread();
  ~Worker_thread();
  Worker_thread(const Worker_thread&) = delete;
  Worker_thread& operator=(const Worker_thread&) = delete;

  void post(std::function<void()> work, std::function<void()> done = {});
  // Drops the jobs not yet begun and waits for the one that runs.
  void stop();

private:
  struct Job {
    std::function<void()> work, done;
  };
  void run();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::unique_ptr<QObject> receiver;  // where each `done` is queued
  std::thread thread;
};

#endif
