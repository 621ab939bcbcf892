#ifndef PLENKO_PEN_PATH_H
#define PLENKO_PEN_PATH_H

#include "diagram/dot.h"

#include <cstddef>

// A pen's path through dots as the moves that shorten it see it: places
// 0 .. size() - 1, each holding a dot, and the steps between neighbouring
// places. Places -1 and size() stand for where the pen comes from and where
// it goes on to: for a whole path, nowhere, so that a step to or from either
// has no length; for a piece of a longer path, the fixed points before and
// after it. Either way the moves treat the path's ends like any other place.
class Pen_path {
public:
  Pen_path(const std::vector<Dot>& dots, Dot_order order, const Dot* from = nullptr,
           const Dot* on_to = nullptr);

  std::ptrdiff_t size() const { return std::ptrdiff_t(order.size()); }
  std::uint32_t dot_at(std::ptrdiff_t place) const { return order[std::size_t(place)]; }
  std::ptrdiff_t place_of(std::uint32_t dot) const { return std::ptrdiff_t(places[dot]); }
  bool real(std::ptrdiff_t place) const { return 0 <= place && place < size(); }

  // The length of the step from place i to place j, were they neighbours.
  double join(std::ptrdiff_t i, std::ptrdiff_t j) const
  {
    const Dot* a = point_at(i);
    const Dot* b = point_at(j);
    return a && b ? distance(*a, *b) : 0;
  }
  // The step from place i to i + 1.
  double step(std::ptrdiff_t i) const { return join(i, i + 1); }

  // The dots at places first .. last, in reverse.
  void reverse(std::ptrdiff_t first, std::ptrdiff_t last);
  // The run of dots at places first .. last, taken out, reversed if asked,
  // and put back between the places `after` and after + 1 as they were.
  void move_run(std::ptrdiff_t first, std::ptrdiff_t last, std::ptrdiff_t after, bool reversed);

  Dot_order take() { return std::move(order); }

private:
  const Dot* point_at(std::ptrdiff_t place) const
  {
    return real(place) ? &dots[dot_at(place)] : place < 0 ? from : on_to;
  }
  void renumber(std::ptrdiff_t first, std::ptrdiff_t last);

  const std::vector<Dot>& dots;
  const Dot* from;
  const Dot* on_to;
  Dot_order order;
  std::vector<std::uint32_t> places;
};

#endif
