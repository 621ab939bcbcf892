/*
 * Empties the trajectory and centroids before the members and base are destroyed.
 */
#ifndef PLENKO_PLENKO_LIFETIME_H
#define PLENKO_PLENKO_LIFETIME_H

template <class Gt, class Tds>
Plenko<Gt, Tds>::~Plenko()
{
  trajectory.clear();
  centroids.clear();
}

#endif
