#ifndef PLENKO_CONVERGENCE_HISTORY_H
#define PLENKO_CONVERGENCE_HISTORY_H

#include <cstddef>
#include <vector>

// The measures of a relaxation, one entry per Lloyd iteration since the
// last seeding, clear or load.
struct Convergence_history {
  std::vector<double> iteration;
  std::vector<double> energy;
  std::vector<double> largest_displacement;

  // The measures at `step`. An edit between steps replaces the entry of its
  // step; a step count that went back means the relaxation started again.
  void record(std::size_t step, double e, double largest)
  {
    if (!iteration.empty() && double(step) < iteration.back())
      clear();
    else if (!iteration.empty() && double(step) == iteration.back())
      pop_back();
    iteration.push_back(double(step));
    energy.push_back(e);
    largest_displacement.push_back(largest);
  }

private:
  void clear()
  {
    iteration.clear();
    energy.clear();
    largest_displacement.clear();
  }

  void pop_back()
  {
    iteration.pop_back();
    energy.pop_back();
    largest_displacement.pop_back();
  }
};

#endif
