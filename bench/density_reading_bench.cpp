#include "bench/memory_probe.h"
#include "document/density_source.h"
#include "files/density_picture.h"
#include "tests/files/test_pictures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

// A picture read as a density, for a view and for a run without one: the
// peak memory per pixel, and as a ratio to what the reading said it would
// need before it decoded a pixel (x_budget, which should stay at or a
// little under 1); the seconds as a ratio to decoding the same file alone
// into its luminance (x_decoding), in the same iteration.

namespace {

constexpr unsigned int side = 4096;

enum Kind { grey_png, colour_png, deep_png, interlaced_png, colour_jpeg, progressive_jpeg };

const char* const kind_names[] = {"grey PNG", "colour PNG", "16-bit RGBA PNG", "interlaced PNG",
                                  "colour JPEG", "progressive JPEG"};

// Soft detail over the picture, so that files are of a photograph's size.
unsigned char level(unsigned int row, unsigned int column, unsigned int channel)
{
  return static_cast<unsigned char>((row * (channel + 1) + column / 3 + (row ^ column) % 7) % 256);
}

// The pictures written for this run, removed when it ends.
struct Written {
  ~Written()
  {
    for (const std::string& path : paths)
      std::filesystem::remove(path);
  }
  std::vector<std::string> paths;
};

std::string picture(Kind kind)
{
  static Written written;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("plenko-bench-" + std::to_string(::getpid()) + "-" +
                             std::to_string(int(kind)) + (kind >= colour_jpeg ? ".jpg" : ".png")))
                               .string();
  if (std::filesystem::exists(path))
    return path;
  written.paths.push_back(path);
  if (kind >= colour_jpeg) {
    write_jpeg_rows(path, side, side, 3, kind == progressive_jpeg, [](unsigned int j, JSAMPROW row) {
      for (unsigned int k = 0; k < side; ++k)
        for (unsigned int c = 0; c < 3; ++c)
          row[3 * k + c] = level(j, k, c);
    });
    return path;
  }
  const int channels = kind == grey_png || kind == interlaced_png ? 1 : kind == colour_png ? 3 : 4;
  const int bytes = kind == deep_png ? 2 : 1;
  const int type = channels == 1 ? PNG_COLOR_TYPE_GRAY : channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
  write_png_rows(path, side, side, type, 8 * bytes, kind == interlaced_png,
                 [&](png_uint_32 j, png_bytep row) {
                   for (unsigned int k = 0; k < side * channels * bytes; ++k)
                     row[k] = level(j, k / (channels * bytes), k % channels);
                 });
  return path;
}

double seconds_of(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void read_density_picture(benchmark::State& state)
{
  const Kind kind = Kind(state.range(0));
  const bool for_a_view = state.range(1) != 0;
  const std::string path = picture(kind);
  std::size_t budget = 0, peak = 0;
  double seconds = 0, decoding = 0;
  for (auto _ : state) {
    decoding += seconds_of([&] {
      Luminance_rows rows(path);
      budget = memory_for_reading(rows, for_a_view);
      benchmark::DoNotOptimize(read_luminance(rows));
    });
    Memory_probe probe;
    const double s = seconds_of([&] { benchmark::DoNotOptimize(Density_source(path, 1, for_a_view)); });
    state.SetIterationTime(s);
    seconds += s;
    peak = std::max(peak, probe.peak_rise());
  }
  state.SetLabel(std::string(kind_names[kind]) + (for_a_view ? ", for a view" : ""));
  const double pixels = double(side) * side;
  state.counters["bytes_per_pixel"] = double(peak) / pixels;
  state.counters["x_budget"] = double(peak) / double(budget);
  state.counters["x_decoding"] = seconds / decoding;
}

}  // namespace

BENCHMARK(read_density_picture)
    ->ArgsProduct({{grey_png, colour_png, deep_png, interlaced_png, colour_jpeg, progressive_jpeg}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
