#ifndef PLENKO_FILES_LUMINANCE_ROWS_H
#define PLENKO_FILES_LUMINANCE_ROWS_H

#include "files/file_error.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// A picture read as its luminance (see pixel_luminance) a row at a time,
// from the top: PNG of any bit depth, grey or colour, palette or not, with
// or without transparency, and JPEG in grey or colour, told from the
// file's first bytes, not its name. Opening reads the header alone, so
// that the picture's size, and what decoding it will hold, are known
// before any pixel is. A picture is read whole or not at all: every
// failure throws a File_error naming the file and what is wrong, when it
// cannot be read, is neither kind, or is damaged (cut short, a checksum
// that fails, data that does not decode), wherever in the file that lies.
class Luminance_rows {
public:
  explicit Luminance_rows(const std::string& path);
  ~Luminance_rows();

  std::size_t width() const;
  std::size_t height() const;
  // What decoding holds until the last row: a few rows, or, for pictures
  // that come in passes over the whole of them (an interlaced PNG, a
  // progressive JPEG), the whole picture as the decoder keeps it.
  std::size_t decoding_bytes() const;

  // The next row from the top: width() values in [0, 1].
  void read_row(float* row);
  // After the last row: the rest of the file, so that damage after the
  // pixels is found too.
  void finish();

  class Decoder;

private:
  struct Closing {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closing> file;
  std::unique_ptr<Decoder> decoder;  // reads the file, so goes before it
};

#endif
