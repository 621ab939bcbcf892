#ifndef PLENKO_TRAJECTORY_H
#define PLENKO_TRAJECTORY_H

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// Recorded positions of the generators, in recording order, stored as
// contiguous runs of points: a run never moves once allocated, so growing
// copies nothing and never needs twice the memory for a moment, and each run
// can be handed to OpenGL as one vertex array.
//
// Recording a whole step is all or nothing: a step that would take the
// points past the budget is refused and marks the trajectory full, so what
// was recorded never stops in the middle of a step.
template <class Point>
class Trajectory {
public:
  typedef std::vector<Point> Run;
  static constexpr std::size_t run_length = std::size_t(1) << 16;

  class const_iterator;

  explicit Trajectory(std::size_t budget_bytes = default_budget()) : budget(budget_bytes) {}

  // A quarter of the physical memory, and at most 2 GiB.
  static std::size_t default_budget();

  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  std::size_t bytes() const { return count * sizeof(Point); }
  std::size_t budget_bytes() const { return budget; }
  bool full() const { return refused; }
  // Counts the clears, so that what is derived from the points can tell a
  // trajectory that started over from one that only grew.
  std::size_t generation() const { return clears; }
  const std::vector<Run>& runs() const { return stored; }

  const_iterator begin() const { return const_iterator(stored, 0, 0); }
  const_iterator end() const { return const_iterator(stored, stored.size(), 0); }

  void push_back(const Point& p)
  {
    if (stored.empty() || stored.back().size() == run_length) {
      stored.emplace_back();
      stored.back().reserve(run_length);
    }
    stored.back().push_back(p);
    ++count;
  }

  template <class InputIterator>
  void assign(InputIterator first, InputIterator last)
  {
    clear();
    for (; first != last; ++first)
      push_back(*first);
  }

  // Appends the n points of one step, or refuses them all; false once the
  // budget is reached.
  template <class InputIterator>
  bool record_step(InputIterator first, std::size_t n)
  {
    if (refused || (count + n) * sizeof(Point) > budget) {
      refused = true;
      return false;
    }
    for (std::size_t k = 0; k < n; ++k, ++first)
      push_back(*first);
    return true;
  }

  void clear()
  {
    std::vector<Run>().swap(stored);
    count = 0;
    refused = false;
    ++clears;
  }

private:
  std::vector<Run> stored;
  std::size_t count = 0;
  std::size_t budget;
  bool refused = false;
  std::size_t clears = 0;
};

template <class Point>
class Trajectory<Point>::const_iterator {
public:
  typedef std::forward_iterator_tag iterator_category;
  typedef Point value_type;
  typedef std::ptrdiff_t difference_type;
  typedef const Point* pointer;
  typedef const Point& reference;

  const_iterator(const std::vector<Run>& runs, std::size_t run, std::size_t index)
      : runs(&runs), run(run), index(index)
  {
  }

  reference operator*() const { return (*runs)[run][index]; }
  pointer operator->() const { return &**this; }

  const_iterator& operator++()
  {
    if (++index == (*runs)[run].size()) {
      ++run;
      index = 0;
    }
    return *this;
  }
  const_iterator operator++(int)
  {
    const_iterator before = *this;
    ++*this;
    return before;
  }

  bool operator==(const const_iterator& o) const { return run == o.run && index == o.index; }
  bool operator!=(const const_iterator& o) const { return !(*this == o); }

private:
  const std::vector<Run>* runs;
  std::size_t run, index;
};

template <class Point>
std::size_t Trajectory<Point>::default_budget()
{
  const std::size_t two_gib = std::size_t(2) << 30;
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page <= 0)
    return two_gib;
  return std::min(two_gib, std::size_t(pages) * std::size_t(page) / 4);
}

#endif
