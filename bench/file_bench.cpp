#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "files/point_file.h"

#include <unistd.h>

#include <filesystem>
#include <map>

// Loading and saving point files, each also as a ratio to a random seeding
// of the same number of generators (x_random_seeding): a saved experiment
// should come back about as fast as a new one starts.

namespace {

double random_seeding_seconds(std::size_t count)
{
  static std::map<std::size_t, double> measured;
  if (const auto known = measured.find(count); known != measured.end())
    return known->second;
  Diagram d;
  random_source().seed(2026);
  const auto start = std::chrono::steady_clock::now();
  d.generate_random(unsigned(count), true);
  return measured[count] =
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A file of `count` random generators, written once per count.
std::string saved_random_points(std::size_t count)
{
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("plenko-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".csv"))
                               .string();
  if (!std::filesystem::exists(file)) {
    Diagram d;
    random_source().seed(2026);
    d.generate_random(unsigned(count), true);
    save_points(d, file);
  }
  return file;
}

void report_against_seeding(benchmark::State& state, std::size_t count, double seconds,
                            std::size_t peak)
{
  report(state, count, seconds, peak);
  state.counters["x_random_seeding"] =
      seconds / double(state.iterations()) / random_seeding_seconds(count);
}

void load_points_file(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  random_seeding_seconds(count);
  const std::string file = saved_random_points(count);
  double seconds = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    Memory_probe probe;
    Diagram d;
    time_iteration(state, seconds, [&] { load_points(file, d); });
    peak = std::max(peak, probe.peak_rise());
  }
  report_against_seeding(state, count, seconds, peak);
  std::filesystem::remove(file);
}

void save_points_file(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  random_seeding_seconds(count);
  Diagram d;
  random_source().seed(2026);
  d.generate_random(unsigned(count), true);
  const std::string file = saved_random_points(count) + ".saved";
  double seconds = 0;
  Memory_probe probe;
  for (auto _ : state)
    time_iteration(state, seconds, [&] { save_points(d, file); });
  report_against_seeding(state, d.number_of_vertices(), seconds, probe.peak_rise());
  std::filesystem::remove(file);
  std::filesystem::remove(saved_random_points(count));
}

void at_ten_million(benchmark::internal::Benchmark* b)
{
  b->Arg(10000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

BENCHMARK(load_points_file)->Apply(at_usual_sizes);
BENCHMARK(save_points_file)->Apply(at_usual_sizes);

BENCHMARK(load_points_file)->Name("large/load_points_file")->Apply(at_ten_million);
BENCHMARK(save_points_file)->Name("large/save_points_file")->Apply(at_ten_million);
