#ifndef PLENKO_FILES_TEXT_OUTPUT_H
#define PLENKO_FILES_TEXT_OUTPUT_H

#include "files/part_file.h"

#include <cstddef>
#include <string>
#include <string_view>

// Text written into a part file a block at a time, with numbers as the
// shortest text that reads back as exactly the same double, which GeoJSON
// and well-known text readers alike take. Nothing appears under `path`
// before commit(); a number that is not finite, which neither format can
// hold, fails the save with a File_error naming the file.
// The shortest text of the number that reads back as exactly it, after `text`.
void append_shortest(std::string& text, double number);

class Text_output {
public:
  explicit Text_output(const std::string& path) : path(path), file(path) {}

  Text_output& operator<<(std::string_view text);
  Text_output& operator<<(char c) { return *this << std::string_view(&c, 1); }
  Text_output& operator<<(double number);
  Text_output& operator<<(std::size_t count);
  void commit();

private:
  static constexpr std::size_t block_size = 1 << 20;

  const std::string path;
  Part_file file;
  std::string block;
};

#endif
