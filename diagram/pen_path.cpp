/*
 * Edits a path in place by reversing or moving runs of dots, then renumbers just the places
 * touched, so that place_of keeps agreeing with dot_at.
 */
#include "diagram/pen_path.h"

#include <algorithm>

Pen_path::Pen_path(const std::vector<Dot>& dots, Dot_order order, const Dot* from,
                   const Dot* on_to)
    : dots(dots), from(from), on_to(on_to), order(std::move(order)), places(dots.size())
{
  // An empty order gives the range 0 to -1, which renumbers nothing.
  renumber(0, size() - 1);
}

void Pen_path::renumber(std::ptrdiff_t first, std::ptrdiff_t last)
{
  for (std::ptrdiff_t place = first; place <= last; ++place)
    places[dot_at(place)] = std::uint32_t(place);
}

void Pen_path::reverse(std::ptrdiff_t first, std::ptrdiff_t last)
{
  std::reverse(order.begin() + first, order.begin() + last + 1);
  renumber(first, last);
}

// A rotation brings the run next to its new neighbours; the dots it
// passes shift by the run's length.
void Pen_path::move_run(std::ptrdiff_t first, std::ptrdiff_t last, std::ptrdiff_t after,
                        bool reversed)
{
  // `after` must not be in first .. last - 1, or the rotation's middle would lie past its end.
  const std::ptrdiff_t length = last - first + 1;
  std::ptrdiff_t lands;
  if (after < first) {
    std::rotate(order.begin() + after + 1, order.begin() + first, order.begin() + last + 1);
    renumber(after + 1, last);
    lands = after + 1;
  } else {
    // With first 2, last 3 and after 5, the dots at 4 and 5 shift to 2 and 3, and the run lands at
    // 4.
    std::rotate(order.begin() + first, order.begin() + last + 1, order.begin() + after + 1);
    renumber(first, after);
    lands = after - length + 1;
  }
  if (reversed)
    reverse(lands, lands + length - 1);
}
