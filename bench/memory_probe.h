#ifndef PLENKO_BENCH_MEMORY_PROBE_H
#define PLENKO_BENCH_MEMORY_PROBE_H

#include <cstddef>

// Peak resident memory of some work, measured by the kernel: memory the
// process held when the probe was made is the baseline and not counted.
class Memory_probe {
public:
  Memory_probe();
  // Forgets the peak so far, so that the next peak_rise covers only what follows.
  void restart_peak();
  // Bytes by which the peak since the last restart rose above the baseline.
  std::size_t peak_rise() const;

private:
  std::size_t baseline;
};

#endif
