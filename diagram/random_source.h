#ifndef PLENKO_RANDOM_SOURCE_H
#define PLENKO_RANDOM_SOURCE_H

#include <cstdint>

// A random source: the classic linear congruential generator with 15-bit
// draws, so a seed reproduces the same generators on every platform,
// whatever the C library's own rand() does. Sources are handed to what
// draws from them; none is shared behind the caller's back.
class Random_source {
public:
  static constexpr std::uint32_t max_draw = 32767;

  // A source as a run starts it from its seed: the first draw after
  // seeding varies least with a seed taken from the clock, so it is let go.
  static Random_source started_from(std::uint32_t seed)
  {
    Random_source source;
    source.seed(seed);
    source.draw();
    return source;
  }
  // The clock's time, for a run that fixes no seed.
  static std::uint32_t clock_seed();

  void seed(std::uint32_t s)
  {
    state = seeded_with = s;
    seedings = 0;
  }
  std::uint32_t last_seed() const { return seeded_with; }

  // Each seeding after the seed draws from a sequence of its own: the first
  // goes on from the seed, the k-th starts from a mix of the seed and k. So
  // "seed 7, 3rd seeding" tells its points whatever the seedings before it
  // drew, and a run can repeat it with no more than those two numbers.
  void start_seeding();
  // The seedings started since the seed.
  unsigned int seedings_started() const { return seedings; }
  // The next seeding will be the k-th.
  void skip_to_seeding(unsigned int k) { seedings = k - 1; }

  std::uint32_t draw()
  {
    state = state * 214013u + 2531011u;  // modulo 2^32 by unsigned wrap-around
    return (state >> 16) & 0x7FFFu;
  }

private:
  std::uint32_t state = 1;
  std::uint32_t seeded_with = 1;
  unsigned int seedings = 0;
};

#endif
