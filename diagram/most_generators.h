#ifndef PLENKO_MOST_GENERATORS_H
#define PLENKO_MOST_GENERATORS_H

#include <cstdint>

// The most generators a run may hold: the batch mode, scripts and point
// files take a hundred million within a machine's memory, each checked
// against the memory left before any is made; the window's Options stop at
// ten million, and its seeding commands go on making as many as the command
// line's start made, or a loaded file held.
constexpr std::uint32_t most_generators_in_a_run = 100000000;
constexpr std::uint32_t most_generators_in_the_window = 10000000;

#endif
