#ifndef PLENKO_FILES_STEP_LOG_H
#define PLENKO_FILES_STEP_LOG_H

#include <cstddef>
#include <string>
#include <vector>

// The measures of one state of a relaxation: step 0 is the state it started
// from, and `seconds` is what the step to it took.
struct Step_record {
  std::size_t step = 0;
  std::size_t n = 0;
  double energy = 0;
  double largest_displacement = 0;
  double mean_displacement = 0;
  double seconds = 0;
  double gradient = 0;
};

// The step log is CSV, one line per state after a header line, in the
// same form whether the batch mode or the window writes it. Columns added
// later come after the first ones, which older readers of the log expect
// in their places.
std::string step_log_header();
std::string step_log_line(const Step_record& record);

// The whole log at once; the file appears only when complete.
void save_step_log(const std::vector<Step_record>& records, const std::string& path);

#endif
