#ifndef PLENKO_TESTS_BATCH_TEXT_LINES_H
#define PLENKO_TESTS_BATCH_TEXT_LINES_H

#include <sstream>
#include <string>
#include <vector>

// What a run printed, a line at a time, without the newlines.
inline std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    result.push_back(line);
  return result;
}

#endif
