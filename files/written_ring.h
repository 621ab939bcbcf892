#ifndef PLENKO_FILES_WRITTEN_RING_H
#define PLENKO_FILES_WRITTEN_RING_H

#include "diagram/outline.h"

#include <cstddef>

// The corners of a ring in the order files write them: closed, the first
// corner repeated last, counter-clockwise for a shell and clockwise for a
// hole, turned round when given the other way with the first corner kept
// first. `write(p, first)` hears of each, `first` true for the first.
template <class Write>
void for_each_written_corner(const Outline_ring& ring, bool shell, Write write)
{
  const std::size_t n = ring.size();
  const bool turned = (twice_signed_area(ring) > 0) != shell;
  for (std::size_t i = 0; n > 0 && i <= n; ++i)
    write(ring[(turned ? n - i : i) % n], i == 0);
}

#endif
