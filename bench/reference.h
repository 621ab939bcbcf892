#ifndef PLENKO_BENCH_REFERENCE_H
#define PLENKO_BENCH_REFERENCE_H

#include "diagram/diagram.h"

#include <benchmark/benchmark.h>

#include <vector>

// The points a random seeding of `count` draws from a fixed seed.
std::vector<Diagram::Point> random_points(std::size_t count);

// Seconds the library's own best bulk insertion, the spatially sorted range
// insert, takes for random_points(count) into an empty diagram: the yardstick
// of every figure. Measured once per count and remembered.
double reference_seconds(std::size_t count);

// Seconds timed by the benchmark itself, reported beside the library's
// figures: per generator, as a ratio to the reference, and the peak resident
// memory per generator.
void report(benchmark::State& state, std::size_t generators, double seconds,
            std::size_t peak_bytes);

#endif
