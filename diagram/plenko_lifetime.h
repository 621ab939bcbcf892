#ifndef PLENKO_PLENKO_LIFETIME_H
#define PLENKO_PLENKO_LIFETIME_H

#include "diagram/random_source.h"

template <class Gt, class Tds>
Plenko<Gt, Tds>::Plenko()
{
  random_source().seed(random_source().start_seed());
  random_source().draw();  // the first draw after seeding varies least with the clock
}

template <class Gt, class Tds>
Plenko<Gt, Tds>::~Plenko()
{
  trajectory.clear();
  centroids.clear();
}

#endif
