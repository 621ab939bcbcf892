#include "bench/memory_probe.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in bytes, such as "VmRSS:" or "VmHWM:".
std::size_t status_bytes(const std::string& field)
{
  std::ifstream status("/proc/self/status");
  std::string name;
  std::size_t kilobytes = 0;
  while (status >> name) {
    if (name == field && status >> kilobytes)
      return kilobytes * 1024;
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace

Memory_probe::Memory_probe()
{
  malloc_trim(0);  // hand freed heap back, so earlier work does not count as ours
  baseline = status_bytes("VmRSS:");
  restart_peak();
}

void Memory_probe::restart_peak()
{
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the high-water mark to the resident size
}

std::size_t Memory_probe::peak_rise() const
{
  const std::size_t peak = status_bytes("VmHWM:");
  return peak > baseline ? peak - baseline : 0;
}
