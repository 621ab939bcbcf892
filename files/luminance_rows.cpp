/*
 * Opens a picture, tells PNG from JPEG by its first bytes, and passes each later call to the
 * decoder chosen. The constructor either ends with a decoder in place or throws, so the other
 * methods use it without a check. A caller takes the size first, calls read_row once per row,
 * height() times, and then finish(); no count of the rows is kept here.
 */
#include "files/luminance_rows.h"

#include "files/row_decoder.h"

#include <png.h>

#include <cerrno>
#include <cstring>

Luminance_rows::Luminance_rows(const std::string& path) : file(std::fopen(path.c_str(), "rb"))
{
  if (!file)
    throw File_error(path + ": cannot be read: " + std::strerror(errno));
  unsigned char start[8] = {};
  const std::size_t got = std::fread(start, 1, sizeof start, file.get());
  // The decoder reads the header from the same handle, so it has to start again at the first byte.
  std::rewind(file.get());
  // A file shorter than eight bytes cannot match as PNG, while three are enough to go to the JPEG
  // decoder.
  if (got == sizeof start && png_sig_cmp(start, 0, sizeof start) == 0)
    decoder = png_decoder(path, file.get());
  else if (got >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
    decoder = jpeg_decoder(path, file.get());
  else
    throw File_error(path + ": is not a PNG or JPEG image");
}

// Defined here, where row_decoder.h has been included, because the unique_ptr needs the complete
// Decoder type to delete it.
Luminance_rows::~Luminance_rows() = default;

std::size_t Luminance_rows::width() const
{
  return decoder->width;
}

std::size_t Luminance_rows::height() const
{
  return decoder->height;
}

std::size_t Luminance_rows::decoding_bytes() const
{
  return decoder->decoding_bytes;
}

void Luminance_rows::read_row(float* row)
{
  decoder->read_row(row);
}

void Luminance_rows::finish()
{
  decoder->finish();
}
