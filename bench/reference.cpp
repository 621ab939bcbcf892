/*
 * Expresses benchmark timings relative to a bulk insertion of equally many seeded points, which is
 * timed on first demand and then looked up, so that figures carry between machines.
 */
#include "bench/reference.h"

#include <chrono>
#include <map>

std::vector<Diagram::Point> random_points(std::size_t count)
{
  Random_source source;
  source.seed(2026);
  return draw_random_points<Diagram::Point>(count, source);
}

double reference_seconds(std::size_t count)
{
  static std::map<std::size_t, double> measured;
  if (const auto known = measured.find(count); known != measured.end())
    return known->second;

  const std::vector<Diagram::Point> points = random_points(count);
  // Up to 100000 points make five runs, of which four are averaged; above 1000000 the single run
  // counts, cold as it is.
  const int runs = count <= 100000 ? 5 : count <= 1000000 ? 3 : 1;
  double total = 0;
  for (int run = 0; run < runs; ++run) {
    Diagram d;
    const auto start = std::chrono::steady_clock::now();
    d.insert(points.begin(), points.end());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run > 0 || runs == 1)  // the first of several runs warms the caches and the heap
      total += seconds;
  }
  return measured[count] = total / (runs > 1 ? runs - 1 : 1);
}

void report(benchmark::State& state, std::size_t generators, double seconds,
            std::size_t peak_bytes)
{
  const double per_iteration = seconds / double(state.iterations());
  state.counters["ns_per_generator"] = 1e9 * per_iteration / double(generators);
  // Looked up by the generators reported: if their number differs from the count measured
  // beforehand, a new reference insertion is timed here.
  state.counters["x_reference"] = per_iteration / reference_seconds(generators);
  state.counters["peak_bytes_per_generator"] = double(peak_bytes) / double(generators);
  state.counters["generators"] = double(generators);
}
