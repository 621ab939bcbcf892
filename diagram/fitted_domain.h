#ifndef PLENKO_FITTED_DOMAIN_H
#define PLENKO_FITTED_DOMAIN_H

#include "diagram/run_description.h"

#include <algorithm>
#include <cstddef>

// The rectangle a picture of columns x rows fills without margins, its
// height rows / columns; a picture too narrow or too wide for the heights
// a domain may have gets the nearest of them, and white margins on two
// sides.
inline Domain rectangle_fitted_to(std::size_t columns, std::size_t rows)
{
  const double aspect = double(rows) / double(columns);
  return Domain::rectangle_of(std::clamp(aspect, Domain::least_height, Domain::greatest_height));
}

// Whether the domain has the aspect the picture would be fitted to: a
// period of it repeats the picture without margins too.
inline bool has_fitted_aspect(const Domain& domain, std::size_t columns, std::size_t rows)
{
  return domain.height == rectangle_fitted_to(columns, rows).height;
}

#endif
