#include "diagram/memory_budget.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <limits>

namespace {

// The peak of a seeding and one step rises by about 152 bytes a generator
// from one to ten million (/usr/bin/time's resident peak of
// `plenko --batch --random N --steps 1`: 173 MB and 1.5 GB); the rest is
// room for the blocks the triangulation grows by.
constexpr std::size_t bytes_per_generator = 200;

// A "Name:  1234 kB" line of a /proc file, in bytes; none: the largest.
std::size_t proc_entry(const char* file, const std::string& name)
{
  std::ifstream in(file);
  for (std::string key; in >> key;) {
    std::size_t kilobytes = 0;
    if (key == name && in >> kilobytes)
      return kilobytes * 1024;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::numeric_limits<std::size_t>::max();
}

}  // namespace

// Counts too large to say in bytes need all there is, and more.
std::size_t memory_for_generators(std::size_t n)
{
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  return n > most / bytes_per_generator ? most : n * bytes_per_generator;
}

std::size_t available_memory()
{
  std::size_t available = proc_entry("/proc/meminfo", "MemAvailable:");
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const std::size_t used = proc_entry("/proc/self/status", "VmSize:");
    const std::size_t left = used < limit.rlim_cur ? limit.rlim_cur - used : 0;
    available = std::min(available, left);
  }
  return available;
}

std::string memory_text(std::size_t bytes)
{
  char text[32];
  if (bytes >= (std::size_t(1) << 30))
    std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / (1 << 30));
  else
    std::snprintf(text, sizeof text, "%zu MB", (bytes + (1 << 20) - 1) >> 20);
  return text;
}

Not_enough_memory::Not_enough_memory(std::size_t generators)
    : std::runtime_error("Not enough memory for " + std::to_string(generators) +
                         " generators: they need about " +
                         memory_text(memory_for_generators(generators))),
      generators(generators)
{
}

Not_enough_memory::Not_enough_memory(std::size_t generators, const std::string& message)
    : std::runtime_error(message), generators(generators)
{
}

Not_enough_memory::Not_enough_memory(const std::string& message) : Not_enough_memory(0, message) {}

void require_memory_for(std::size_t n)
{
  if (memory_for_generators(n) > available_memory())
    throw Not_enough_memory(n);
}

// Its remembered pairs and a few more vectors of two doubles a generator:
// the point, the gradient and the direction of the line search (at 10^7
// generators, 247 bytes a generator over a Lloyd run's peak with 7 pairs).
std::size_t memory_for_minimiser(std::size_t n, unsigned int memory)
{
  const std::size_t per_generator = 2 * sizeof(double) * (2 * std::size_t(memory) + 2);
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  return n > most / per_generator ? most : n * per_generator;
}

void require_memory_for_minimiser(std::size_t n, unsigned int memory, bool already)
{
  const std::size_t needed = memory_for_minimiser(n, memory);
  const std::size_t generators = already ? 0 : memory_for_generators(n);
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  if (generators <= most - needed && generators + needed <= available_memory())
    return;
  throw Not_enough_memory(n, "Not enough memory for the quasi-Newton minimiser of " +
                                 std::to_string(n) + " generators: it needs about " +
                                 memory_text(needed) + (already ? " more" : " beside them"));
}
