#include "diagram/random_source.h"

#include <ctime>

std::uint32_t Random_source::clock_seed()
{
  return static_cast<std::uint32_t>(std::time(nullptr));
}

// A 32-bit finaliser of MurmurHash3's kind: nearby seeds and seeding
// numbers start far apart in the sequence.
void Random_source::start_seeding()
{
  if (++seedings == 1)
    return;
  std::uint32_t z = seeded_with + 0x9E3779B9u * seedings;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  state = z ^ (z >> 16);
}
