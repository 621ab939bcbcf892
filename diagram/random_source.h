#ifndef PLENKO_RANDOM_SOURCE_H
#define PLENKO_RANDOM_SOURCE_H

#include <cstdint>

// The program's one random source: the classic linear congruential generator
// with 15-bit draws, so a seed reproduces the same generators on every
// platform, whatever the C library's own rand() does.
class Random_source {
public:
  static constexpr std::uint32_t max_draw = 32767;

  void seed(std::uint32_t s) { state = s; }

  std::uint32_t draw()
  {
    state = state * 214013u + 2531011u;  // modulo 2^32 by unsigned wrap-around
    return (state >> 16) & 0x7FFFu;
  }

private:
  std::uint32_t state = 1;
};

// Shared by every diagram: successive seedings continue one sequence.
Random_source& random_source();

#endif
