/*
 * Formats relaxation records as CSV and saves a log by building its whole text in memory before a
 * Part_file is opened, written once and committed.
 */
#include "files/step_log.h"

#include "files/part_file.h"

#include <cstdio>

std::string step_log_header()
{
  // The names stand in the order in which step_log_line prints its values; the two must change
  // together.
  return "step,n,energy,largest_displacement,mean_displacement,seconds,gradient\n";
}

std::string step_log_line(const Step_record& r)
{
  char line[200];
  std::snprintf(line, sizeof line, "%zu,%zu,%.9g,%.6g,%.6g,%.6g,%.6g\n", r.step, r.n, r.energy,
                r.largest_displacement, r.mean_displacement, r.seconds, r.gradient);
  return line;
}

void save_step_log(const std::vector<Step_record>& records, const std::string& path)
{
  std::string text = step_log_header();
  for (const Step_record& record : records)
    text += step_log_line(record);
  Part_file file(path);
  file.write(text.data(), text.size());
  file.commit();
}
