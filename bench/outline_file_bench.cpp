#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "files/outline_file.h"
#include "files/point_file.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

// Loading a domain file of n corners, its checks included, per corner, and
// as a ratio to reading a point file of n points (x_points_file) timed
// right before it in the same iteration: a country's outline should come
// in about as fast as the generators that fill it.

namespace {

std::string bench_file(std::size_t count, const std::string& extension)
{
  return (std::filesystem::temp_directory_path() /
          ("plenko-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) + extension))
      .string();
}

Outline_ring circle(std::size_t corners, double x, double y, double radius, int turn)
{
  Outline_ring ring;
  for (std::size_t i = 0; i < corners; ++i) {
    const double angle = turn * 2 * M_PI * double(i) / double(corners);
    ring.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle)});
  }
  return ring;
}

// A disk of nine tenths of the corners with ten lakes of the rest.
Outline lakes(std::size_t corners)
{
  Outline_polygon disk{circle(corners - corners / 10, 0, 0, 1000, 1), {}};
  for (int i = 0; i < 10; ++i)
    disk.holes.push_back(circle(corners / 100, 100.0 * i - 450, 0, 40, -1));
  return Outline{{disk}};
}

double points_file_seconds(const std::string& file)
{
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(read_points(file));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void load_outline_file(benchmark::State& state, const std::string& extension)
{
  const std::size_t count = state.range(0);
  const std::string points = bench_file(count, ".csv"), domain = bench_file(count, extension);
  {
    Diagram d;
    std::vector<Diagram::Point> generators = random_points(count);
    d.insert_generators(generators);
    save_points(d, points);
    save_outline(lakes(count), domain);
  }
  double seconds = 0, reading_points = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading_points += points_file_seconds(points);
    state.ResumeTiming();
    Memory_probe probe;
    time_iteration(state, seconds, [&] { benchmark::DoNotOptimize(read_outline(domain)); });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, count, seconds, peak);
  state.counters["x_points_file"] = seconds / reading_points;
  std::filesystem::remove(points);
  std::filesystem::remove(domain);
}

}  // namespace

BENCHMARK_CAPTURE(load_outline_file, geojson, std::string(".geojson"))->Apply(at_usual_sizes);
BENCHMARK_CAPTURE(load_outline_file, wkt, std::string(".wkt"))->Apply(at_usual_sizes);
