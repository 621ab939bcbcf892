#include "diagram/random_source.h"

#include <ctime>

Random_source& random_source()
{
  static Random_source source;
  return source;
}

std::uint32_t Random_source::start_seed() const
{
  return fixed_start ? fixed_seed : static_cast<std::uint32_t>(std::time(nullptr));
}
