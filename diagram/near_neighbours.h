#ifndef PLENKO_NEAR_NEIGHBOURS_H
#define PLENKO_NEAR_NEIGHBOURS_H

#include "diagram/dot.h"

#include <cstddef>

// The k nearest other dots of every dot, nearest first, found through a
// grid of buckets holding a couple of dots each: the candidates a local
// search of a pen's path tries, since a short path joins near dots.
class Near_neighbours {
public:
  Near_neighbours(const std::vector<Dot>& dots, unsigned int k);

  // k, or fewer when there are not k other dots; at most 16.
  unsigned int per_dot() const { return count; }
  const std::uint32_t* begin(std::size_t dot) const { return nearest.data() + dot * count; }
  const std::uint32_t* end(std::size_t dot) const { return begin(dot) + count; }

private:
  unsigned int count;
  std::vector<std::uint32_t> nearest;
};

#endif
