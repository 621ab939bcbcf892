#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "files/point_file.h"

#include <unistd.h>

#include <filesystem>

// Loading and saving point files, each also as a ratio to a random seeding
// of the same number of generators (x_random_seeding), timed right before
// it in the same iteration so that both meet the same machine: a saved
// experiment should come back about as fast as a new one starts.

namespace {

double random_seeding_seconds(std::size_t count)
{
  Diagram d;
  Random_source source;
  source.seed(2026);
  const auto start = std::chrono::steady_clock::now();
  d.generate_random(unsigned(count), true, source);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A file of `count` random generators, written once per count.
std::string saved_random_points(std::size_t count)
{
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("plenko-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".csv"))
                               .string();
  if (!std::filesystem::exists(file)) {
    Diagram d;
    Random_source source;
    source.seed(2026);
    d.generate_random(unsigned(count), true, source);
    save_points(d, file);
  }
  return file;
}

void report_against_seeding(benchmark::State& state, std::size_t count, double seconds,
                            std::size_t peak, double seeding_seconds)
{
  report(state, count, seconds, peak);
  state.counters["x_random_seeding"] = seconds / seeding_seconds;
}

void load_points_file(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  const std::string file = saved_random_points(count);
  double seconds = 0, seeding = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    seeding += random_seeding_seconds(count);
    state.ResumeTiming();
    Memory_probe probe;
    Diagram d;
    time_iteration(state, seconds, [&] {
      std::vector<Diagram::Point> points = read_points(file);
      d.insert_generators(points);
    });
    peak = std::max(peak, probe.peak_rise());
  }
  report_against_seeding(state, count, seconds, peak, seeding);
  std::filesystem::remove(file);
}

void save_points_file(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  Diagram d;
  Random_source source;
  source.seed(2026);
  d.generate_random(unsigned(count), true, source);
  const std::string file = saved_random_points(count) + ".saved";
  double seconds = 0, seeding = 0;
  Memory_probe probe;
  for (auto _ : state) {
    state.PauseTiming();
    seeding += random_seeding_seconds(count);
    state.ResumeTiming();
    time_iteration(state, seconds, [&] { save_points(d, file); });
  }
  report_against_seeding(state, d.number_of_vertices(), seconds, probe.peak_rise(), seeding);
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
