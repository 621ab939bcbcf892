#ifndef PLENKO_WORK_SHARES_H
#define PLENKO_WORK_SHARES_H

#include "diagram/helper_threads.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

// One share per core, but none smaller than `smallest_share` items: below
// that, starting a thread costs more than it saves.
inline std::size_t number_of_shares(std::size_t count, std::size_t smallest_share)
{
  return std::clamp<std::size_t>(count / smallest_share, 1, number_of_cores());
}

// Equal runs of a triangulation's vertices or faces can take twice as long
// as each other, depending on where the library placed them in memory, so
// a range is cut into many pieces that the threads take in turn rather than
// into one run per thread.
inline std::size_t number_of_pieces(std::size_t count, std::size_t smallest_share)
{
  const std::size_t shares = number_of_shares(count, smallest_share);
  return shares == 1 ? 1 : 16 * shares;
}

// Calls take() on up to `threads` threads at once, the caller's among them,
// and returns once every call has returned, throwing again what one threw.
// take() must share its work with the other calls, as by taking pieces in
// turn until none is left: a thread that cannot be had, as one busy with
// other work or one that a limit on processes or on address space did not
// let start, is only a call fewer, at worst the caller's alone.
template <class Take>
void on_threads(std::size_t threads, const Take& take)
{
  // A reference fits the function's own storage: offering allocates nothing.
  call_with_helpers(threads > 1 ? threads - 1 : 0, std::function<void()>(std::cref(take)));
}

// Calls work(begin, end, offset, piece) for number_of_pieces consecutive
// pieces that make up the `count` items of [first, last), on
// number_of_shares threads at once: offset is the position of begin in the
// whole range, piece the number of the piece, from 0.
template <class Iterator, class Work>
void share_out(Iterator first, Iterator last, std::size_t count, std::size_t smallest_share,
               Work work)
{
  const std::size_t pieces = number_of_pieces(count, smallest_share);
  if (pieces == 1) {
    work(first, last, 0, 0);
    return;
  }
  std::vector<Iterator> bounds{first};
  for (std::size_t p = 1; p < pieces; ++p)
    bounds.push_back(std::next(bounds.back(), std::ptrdiff_t(count * p / pieces - count * (p - 1) / pieces)));
  bounds.push_back(last);

  std::atomic<std::size_t> next_piece{0};
  on_threads(number_of_shares(count, smallest_share), [&] {
    for (std::size_t p; (p = next_piece++) < pieces;)
      work(bounds[p], bounds[p + 1], count * p / pieces, p);
  });
}

#endif
