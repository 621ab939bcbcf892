#ifndef PLENKO_FILES_LOWER_CASE_H
#define PLENKO_FILES_LOWER_CASE_H

#include <algorithm>
#include <cctype>
#include <string>

// Names that users type in any case (extensions, kinds, paper sizes) are
// compared in lower case.
inline std::string lower_case(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

#endif
