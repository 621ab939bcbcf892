#ifndef PLENKO_FILES_ROW_DECODER_H
#define PLENKO_FILES_ROW_DECODER_H

#include "files/luminance_rows.h"

#include <cstdio>
#include <memory>
#include <string>

// What each kind of picture does for Luminance_rows, which opened the file
// and keeps it open for it. The constructors read the header alone; their
// messages name the file.
class Luminance_rows::Decoder {
public:
  virtual ~Decoder() = default;
  virtual void read_row(float* row) = 0;
  virtual void finish() = 0;

  std::size_t width = 0, height = 0;
  std::size_t decoding_bytes = 0;
};

std::unique_ptr<Luminance_rows::Decoder> png_decoder(const std::string& path, std::FILE* file);
std::unique_ptr<Luminance_rows::Decoder> jpeg_decoder(const std::string& path, std::FILE* file);

#endif
