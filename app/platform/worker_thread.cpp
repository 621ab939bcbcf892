#include "app/platform/worker_thread.h"

#include <QMetaObject>
#include <QObject>

Worker_thread::Worker_thread() : receiver(std::make_unique<QObject>()), thread([this] { run(); })
{
}

Worker_thread::~Worker_thread()
{
  stop();
}

void Worker_thread::post(std::function<void()> work, std::function<void()> done)
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping)
      return;
    jobs.push_back({std::move(work), std::move(done)});
  }
  wake.notify_one();
}

// A `done` queued to the receiver is dropped with it, so none runs after
// the window that posted it is gone.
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
    job.work();
    if (job.done)
      QMetaObject::invokeMethod(receiver.get(), std::move(job.done), Qt::QueuedConnection);
  }
}
