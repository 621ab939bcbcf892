#ifndef PLENKO_FILES_FILE_ERROR_H
#define PLENKO_FILES_FILE_ERROR_H

#include <stdexcept>

// What went wrong with a file, in a message that names it and, for bad
// content, the line: "points.csv:12: "abc" is not a number".
class File_error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

#endif
