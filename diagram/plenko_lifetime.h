#ifndef PLENKO_PLENKO_LIFETIME_H
#define PLENKO_PLENKO_LIFETIME_H

#include "diagram/random_source.h"

#include <cstdint>
#include <ctime>

template <class Gt, class Tds>
Plenko<Gt, Tds>::Plenko()
{
  random_source().seed(static_cast<std::uint32_t>(std::time(nullptr)));
  random_source().draw();  // the first draw after seeding varies least with the clock
}

template <class Gt, class Tds>
Plenko<Gt, Tds>::~Plenko()
{
  trajectory.clear();
  centroids.clear();
}

#endif
