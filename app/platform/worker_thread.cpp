#include "app/platform/worker_thread.h"

#include "app/platform/handler_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Lives on the window's thread; a notice posted to it there runs the ends
// of the finished jobs. It never reads the notice, which the worker made.
class Worker_thread::Notice_receiver : public QObject {
public:
  explicit Notice_receiver(Worker_thread& worker) : worker(worker) {}

protected:
  void customEvent(QEvent*) override { worker.run_finished(); }

private:
  Worker_thread& worker;
};

Worker_thread::Worker_thread() = default;

Worker_thread::~Worker_thread()
{
  stop();
}

// The thread starts with the first job, and again after a stop: a dialog
// can be run more than once.
void Worker_thread::post(std::function<void()> work, std::function<void()> done)
{
  if (!thread.joinable()) {
    stopping = false;
    receiver = std::make_unique<Notice_receiver>(*this);
    thread = std::thread([this] { run(); });
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back({std::move(work), std::move(done)});
  }
  wake.notify_one();
}

// Notices still queued are dropped with their receiver, so no `done` runs
// after the window that posted it is gone.
void Worker_thread::stop()
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    jobs.clear();
  }
  wake.notify_one();
  if (thread.joinable())
    thread.join();
  receiver.reset();
  finished.clear();
}

void Worker_thread::run()
{
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping)
        return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    try {
      job.work();
    } catch (...) {
      job.done = [failure = std::current_exception()] { std::rethrow_exception(failure); };
    }
    if (!job.done)
      continue;
    {
      std::lock_guard<std::mutex> lock(mutex);
      finished.push_back(std::move(job.done));
    }
    QCoreApplication::postEvent(receiver.get(), new QEvent(QEvent::User));
  }
}

// One at a time, in order: an end that opens a message box lets the next
// notice in from the box's own loop.
void Worker_thread::run_finished()
{
  for (;;) {
    std::function<void()> done;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (finished.empty())
        return;
      done = std::move(finished.front());
      finished.pop_front();
    }
    guarded(done);
  }
}
