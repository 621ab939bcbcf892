#include "diagram/random_source.h"

Random_source& random_source()
{
  static Random_source source;
  return source;
}
