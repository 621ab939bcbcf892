#ifndef PLENKO_RANDOM_SOURCE_H
#define PLENKO_RANDOM_SOURCE_H

#include <cstdint>

// The program's one random source: the classic linear congruential generator
// with 15-bit draws, so a seed reproduces the same generators on every
// platform, whatever the C library's own rand() does.
class Random_source {
public:
  static constexpr std::uint32_t max_draw = 32767;

  void seed(std::uint32_t s) { state = seeded_with = s; }
  std::uint32_t last_seed() const { return seeded_with; }

  // Every new diagram seeds the source with the clock's time, or with a
  // seed fixed for the whole run, so that a run can be repeated.
  void fix_start_seed(std::uint32_t s)
  {
    fixed_start = true;
    fixed_seed = s;
  }
  std::uint32_t start_seed() const;

  std::uint32_t draw()
  {
    state = state * 214013u + 2531011u;  // modulo 2^32 by unsigned wrap-around
    return (state >> 16) & 0x7FFFu;
  }

private:
  std::uint32_t state = 1;
  std::uint32_t seeded_with = 1;
  bool fixed_start = false;
  std::uint32_t fixed_seed = 0;
};

// Shared by every diagram: successive seedings continue one sequence.
Random_source& random_source();

#endif
