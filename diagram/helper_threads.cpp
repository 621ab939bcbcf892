#include "diagram/helper_threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

// Work offered to the helpers: linked into the list of offers on the
// offering caller's stack, so that offering allocates nothing.
struct Offer {
  const std::function<void()>* take;
  std::size_t room;  // helpers that may still take it up
  std::size_t running = 0;
  std::exception_ptr failure;
  Offer* next = nullptr;
};

class Helpers {
public:
  void call(std::size_t helpers, const std::function<void()>& take)
  {
    Offer offer{&take, helpers};
    std::size_t to_start = 0;
    {
      std::lock_guard<std::mutex> lock(m);
      offer.next = offers;
      offers = &offer;
      const std::size_t wanted = std::min(helpers, most_helpers());
      to_start = wanted > live ? wanted - live : 0;
      live += to_start;
    }
    start(to_start);
    // Each helper woken costs a system call or two, and a pass may be over
    // in a tenth of a millisecond: no more are woken than may take it up.
    for (std::size_t k = 0; k < helpers && k < most_helpers(); ++k)
      offered.notify_one();
    std::exception_ptr own;
    try {
      take();
    } catch (...) {
      own = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m);
    withdraw(offer);
    finished.wait(lock, [&] { return offer.running == 0; });
    if (own)
      std::rethrow_exception(own);
    if (offer.failure)
      std::rethrow_exception(offer.failure);
  }

private:
  static std::size_t most_helpers() { return number_of_cores() - 1; }

  // Those that cannot be had are counted off again.
  void start(std::size_t count)
  {
    std::size_t started = 0;
    try {
      for (; started < count; ++started)
        std::thread([this] { serve(); }).detach();
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    if (started < count) {
      std::lock_guard<std::mutex> lock(m);
      live -= count - started;
    }
  }

  // A helper left idle for a while ends: a program that has finished its
  // work ends with its main thread alone, as leak checkers want it.
  void serve()
  {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      if (!offered.wait_for(lock, idle_life, [this] { return open_offer() != nullptr; })) {
        --live;
        return;
      }
      Offer& offer = *open_offer();
      --offer.room;
      ++offer.running;
      lock.unlock();
      std::exception_ptr failure;
      try {
        (*offer.take)();
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure && !offer.failure)
        offer.failure = failure;
      if (--offer.running == 0)
        finished.notify_all();
    }
  }

  Offer* open_offer() const
  {
    for (Offer* o = offers; o; o = o->next)
      if (o->room > 0)
        return o;
    return nullptr;
  }

  void withdraw(Offer& offer)
  {
    for (Offer** o = &offers; *o; o = &(*o)->next)
      if (*o == &offer) {
        *o = offer.next;
        return;
      }
  }

  static constexpr std::chrono::milliseconds idle_life{500};

  std::mutex m;
  std::condition_variable offered, finished;
  Offer* offers = nullptr;
  std::size_t live = 0;  // helpers started and not yet ended
};

// Made on first use, and made again in the child of a fork, which has none
// of the parent's threads; the parent's are never freed, since a helper
// may still be on its way out.
std::atomic<Helpers*> helpers{nullptr};

void forget_helpers_after_fork() { helpers = nullptr; }

Helpers* the_helpers()
{
  static std::once_flag registered;
  std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, forget_helpers_after_fork); });
  Helpers* h = helpers;
  if (h)
    return h;
  static std::mutex making;
  std::lock_guard<std::mutex> lock(making);
  if (!helpers)
    helpers = new Helpers;
  return helpers;
}

}  // namespace

void call_with_helpers(std::size_t helpers_wanted, const std::function<void()>& take)
{
  Helpers* h = nullptr;
  try {
    h = the_helpers();
  } catch (const std::bad_alloc&) {
  }
  if (!h || helpers_wanted == 0) {
    take();
    return;
  }
  h->call(helpers_wanted, take);
}

std::size_t number_of_cores()
{
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return cores;
}
