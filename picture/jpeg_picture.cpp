/*
 * Compresses an RGB image with libjpeg into a buffer that the library allocates, then copies it
 * into a vector. An error inside the library jumps back to the setjmp in jpeg_bytes, which cleans
 * up and throws an exception instead.
 */
#include "picture/image_encoding.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// The library's own error handler ends the program; this one jumps back.
struct Error_jump {
  // Must stay the first member: jump_back casts the library's pointer to this manager into a
  // pointer to the whole Error_jump.
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

void jump_back(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<Error_jump*>(info->err)->back, 1);
}

// Lines and points of one pixel stay sharp enough at this quality.
constexpr int quality = 95;

}  // namespace

std::vector<unsigned char> jpeg_bytes(const Rgb_image& image)
{
  jpeg_compress_struct info{};
  Error_jump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jump_back;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Set before jpeg_create_compress, since that call can already fail and jump_back needs a place
  // to return to.
  if (setjmp(error.back)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error("cannot encode the picture");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.width);
  info.image_height = JDIMENSION(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // The library advances next_scanline itself. In a picture 100 pixels wide, row 2 starts at
    // byte 2 * 100 * 3 = 600.
    JSAMPROW row = const_cast<JSAMPROW>(&image.rgb[std::size_t(info.next_scanline) * image.width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Flushes the last data and settles `buffer` and `size`, so both may be read only after it.
  // Destroying the compressor does not free the buffer.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<unsigned char> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}
