#ifndef PLENKO_FILES_USER_COORDINATES_H
#define PLENKO_FILES_USER_COORDINATES_H

#include "diagram/run_description.h"

// Everything a user reads or writes is in the domain's own coordinates: a
// polygon's outline's, the diagram's own for every other domain.
inline Outline_point user_point(const Domain& domain, double x, double y)
{
  return domain.region ? domain.region->to_user(x, y) : Outline_point{x, y};
}

inline Outline_point diagram_point(const Domain& domain, const Outline_point& p)
{
  return domain.region ? domain.region->from_user(p) : p;
}

#endif
