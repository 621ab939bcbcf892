#ifndef PLENKO_FILES_WHOLE_TEXT_H
#define PLENKO_FILES_WHOLE_TEXT_H

#include "files/file_error.h"

#include <cstddef>
#include <string>
#include <string_view>

// The whole of a text file, for readers that need all of it at once.
// Refused with a File_error naming the file: one that cannot be read, a
// folder, one whose reading would need more memory than is left (its
// size times `memory_per_byte`, what the reader builds from each byte,
// checked before anything is read and again as a pipe's text comes) and
// one holding a NUL byte, which no text file does.
std::string whole_text(const std::string& path, std::size_t memory_per_byte);

// The lines and columns, both from 1, of bytes of a text asked for front
// to back, its lines counted once however many are asked for.
class Text_positions {
public:
  explicit Text_positions(std::string_view text) : text(text) {}
  // "12:5"; `offset` no smaller than the one before.
  std::string at(std::size_t offset);
  std::size_t line() const { return line_number; }
  std::size_t column() const { return counted - line_start + 1; }

private:
  std::string_view text;
  std::size_t counted = 0, line_number = 1, line_start = 0;
};

// "12:5" of the byte at `offset`.
std::string text_position(std::string_view text, std::size_t offset);

#endif
