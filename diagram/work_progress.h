#ifndef PLENKO_WORK_PROGRESS_H
#define PLENKO_WORK_PROGRESS_H

#include <atomic>
#include <cstddef>

// What a long operation shares with whoever waits for it on another thread:
// how far it got, and whether it should stop at its next safe point. An
// operation asked to stop leaves its diagram as a whole, valid triangulation.
class Work_progress {
public:
  void request_stop() { stop.store(true); }
  bool stop_requested() const { return stop.load(std::memory_order_relaxed); }

  void start(std::size_t total_items)
  {
    done.store(0);
    total.store(total_items);
  }
  void advance(std::size_t items) { done.fetch_add(items, std::memory_order_relaxed); }
  // Zero before it starts; one when done or when it has no measure.
  double fraction() const
  {
    const std::size_t all = total.load();
    return all == 0 ? 0.0 : double(done.load(std::memory_order_relaxed)) / double(all);
  }

private:
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> done{0}, total{0};
};

// Operations take an optional Work_progress; none means run to the end.
inline bool stop_requested(const Work_progress* progress)
{
  return progress && progress->stop_requested();
}

#endif
