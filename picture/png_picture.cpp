/*
 * Encodes an RGB image with libpng, which passes its output in pieces to append(), and that adds
 * them to the vector set as the io pointer. Library errors jump back to the setjmp in png_bytes
 * and leave it as an exception.
 */
#include "picture/image_encoding.h"

#include <png.h>

#include <stdexcept>

namespace {

void append(png_structp png, png_bytep data, png_size_t size)
{
  auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + size);
}

// Memory needs no flushing, but a null pointer in its place would make libpng use its own flush
// for a FILE.
void no_flush(png_structp) {}

}  // namespace

std::vector<unsigned char> png_bytes(const Rgb_image& image)
{
  // Both vectors are made before the setjmp, so a jump back does not skip their destructors.
  std::vector<unsigned char> bytes;
  std::vector<png_bytep> rows(std::size_t(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[std::size_t(y)] = const_cast<png_bytep>(&image.rgb[std::size_t(y) * image.width * 3]);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The test of `info` comes first because png_jmpbuf needs a valid `png`. The destroy call copes
  // with either pointer being null.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode the picture");
  }
  png_set_write_fn(png, &bytes, append, no_flush);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}
