#ifndef PLENKO_PLATFORM_WORKER_THREAD_H
#define PLENKO_PLATFORM_WORKER_THREAD_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>


// One thread beside the window's, for work that would freeze the window.
// Jobs run one at a time in the order posted. A job's `done` then runs on
// the window's thread, from its event loop, so it may touch the window.
// What a job throws ends it there instead of the program: it goes on to
// the window's thread in place of the job's `done`, and from there to the
// application as what a handler throws does.
// Destroying or stopping the worker waits for the job that runs and drops
// the rest, their `done` included.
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
  class Notice_receiver;
  void run();
  void run_finished();

  // The jobs and the ends of finished ones pass between the threads under
  // this lock alone; the window's event loop only carries a bare notice.
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::deque<std::function<void()>> finished;
  bool stopping = false;
  std::unique_ptr<Notice_receiver> receiver;
  std::thread thread;
};

#endif
