#ifndef PLENKO_FEWEST_GENERATORS_H
#define PLENKO_FEWEST_GENERATORS_H

#include <cstddef>

// Lloyd's iteration needs cells with area: fewer than three generators,
// or three on a line, make none, so a step changes nothing. Every front
// end says so in these words when it is asked for steps it cannot take.
constexpr std::size_t fewest_generators_to_relax = 3;
constexpr const char* too_few_generators_message = "Lloyd needs at least 3 generators";

template <class Diagram>
bool too_few_to_relax(const Diagram& d)
{
  return d.number_of_vertices() < fewest_generators_to_relax;
}

#endif
