#ifndef PLENKO_CONFINE_H
#define PLENKO_CONFINE_H

#include "diagram/run_description.h"

#include <algorithm>

// Where a generator moved to (x, y) stays: the nearest point of the closed
// domain. Every method that moves generators by more than to a centroid
// goes through here.
inline void confine(const Domain& domain, double& x, double& y)
{
  x = std::clamp(x, 0.0, domain.width());
  y = std::clamp(y, 0.0, domain.kind == Domain::square ? 1.0 : domain.height);
}

#endif
