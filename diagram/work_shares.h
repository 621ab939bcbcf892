#ifndef PLENKO_WORK_SHARES_H
#define PLENKO_WORK_SHARES_H

#include <algorithm>
#include <cstddef>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

// One share per core, but none smaller than `smallest_share` items: below
// that, starting a thread costs more than it saves.
inline std::size_t number_of_shares(std::size_t count, std::size_t smallest_share)
{
  return std::clamp<std::size_t>(count / smallest_share, 1,
                                  std::max(1u, std::thread::hardware_concurrency()));
}

// Splits the `count` items of [first, last) into number_of_shares consecutive
// runs and calls work(begin, end, offset, share) on each in parallel, where
// offset is the position of begin in the whole range and share the run's
// number, from 0.
template <class Iterator, class Work>
void share_out(Iterator first, Iterator last, std::size_t count, std::size_t smallest_share,
               Work work)
{
  const std::size_t shares = number_of_shares(count, smallest_share);
  std::vector<std::future<void>> started;
  std::size_t begin = 0;
  for (std::size_t s = 0; s + 1 < shares; ++s) {
    const std::size_t end = count * (s + 1) / shares;
    const Iterator stop = std::next(first, std::ptrdiff_t(end - begin));
    started.push_back(std::async(std::launch::async, work, first, stop, begin, s));
    first = stop;
    begin = end;
  }
  work(first, last, begin, shares - 1);
  for (auto& share : started)
    share.get();  // rethrows what a share threw
}

#endif
