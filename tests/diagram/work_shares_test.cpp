#include "diagram/work_shares.h"
#include "tests/diagram/process_threads.h"

#include <gtest/gtest.h>

#include <boost/iterator/counting_iterator.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

typedef boost::counting_iterator<std::size_t> Index;

// Each item counted once by pieces that share out work of their own.
bool every_item_once(std::size_t count)
{
  std::vector<std::atomic<int>> seen(count);
  share_out(Index(0), Index(count), count, 1000, [&](Index begin, Index end, std::size_t, std::size_t) {
    const std::size_t length = *end - *begin;
    share_out(begin, end, length, 100, [&](Index b, Index e, std::size_t, std::size_t) {
      for (Index i = b; i != e; ++i)
        ++seen[*i];
    });
  });
  for (const auto& s : seen)
    if (s != 1)
      return false;
  return true;
}

}  // namespace

TEST(WorkShares, NestedSharesEachTakeEveryItemOnce)
{
  EXPECT_TRUE(every_item_once(200000));
  EXPECT_TRUE(every_item_once(1));
}

// What a helper throws reaches the caller, after every helper is done with
// the caller's work; the helpers serve the next caller as before.
TEST(WorkShares, WhatAPieceThrowsReachesTheCaller)
{
  std::atomic<std::size_t> done{0};
  EXPECT_THROW(share_out(Index(0), Index(100000), 100000, 1000,
                         [&](Index begin, Index end, std::size_t, std::size_t piece) {
                           if (piece == 7)
                             throw std::runtime_error("piece 7");
                           done += *end - *begin;
                         }),
               std::runtime_error);
  EXPECT_GT(done.load(), 0u);
  EXPECT_TRUE(every_item_once(100000));
}

// The child of a fork has none of its parent's helpers: its work is done
// all the same.
TEST(WorkShares, AChildOfAForkSharesOutWithHelpersOfItsOwn)
{
  ASSERT_TRUE(every_item_once(100000));
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(every_item_once(100000) ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Helpers idle for a while end: a program done with its work is left with
// its main thread alone, as a leak check at exit wants it.
TEST(WorkShares, IdleHelpersEnd)
{
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer keeps a thread of its own";
#endif
  ASSERT_TRUE(every_item_once(100000));
  EXPECT_EQ(threads_left_after_waiting(), 1u);
}
