#ifndef PLENKO_MEMORY_BUDGET_H
#define PLENKO_MEMORY_BUDGET_H

#include <cstddef>
#include <stdexcept>
#include <string>

// Memory in proportion to the number of generators: what they need, what
// the system has left for this process, and the failure when they do not
// fit, which leaves the diagram as it was.

// At the peak of a Lloyd step: the triangulation with its faces, the
// centroids computed ahead, and the points the step moves from and to.
std::size_t memory_for_generators(std::size_t n);

// The smaller of the memory the system reports available and what the
// limit on this process's address space leaves of it.
std::size_t available_memory();

// "2.1 GB", "350 MB".
std::string memory_text(std::size_t bytes);

// "Not enough memory for 10000000 generators: they need about 2.1 GB".
class Not_enough_memory : public std::runtime_error {
public:
  explicit Not_enough_memory(std::size_t generators);
  // For what else the generators need, named in `message`.
  Not_enough_memory(std::size_t generators, const std::string& message);
  // For what is not generators, such as a density, named in `message`:
  // `generators` is 0.
  explicit Not_enough_memory(const std::string& message);
  const std::size_t generators;
};

// Throws Not_enough_memory when n generators clearly cannot fit, before
// any work that would need them starts.
void require_memory_for(std::size_t n);

// What the quasi-Newton minimiser of n generators needs besides them, with
// `memory` pairs of steps and gradients remembered.
std::size_t memory_for_minimiser(std::size_t n, unsigned int memory);
// Throws Not_enough_memory, naming the minimiser, when it clearly cannot
// fit beside generators that are `already` there (or are still to come).
void require_memory_for_minimiser(std::size_t n, unsigned int memory, bool already);

#endif
