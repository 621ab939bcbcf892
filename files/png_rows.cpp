#include "files/pixel_luminance.h"
#include "files/row_decoder.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace {

// libpng jumps back to the call that failed, with its message.
void png_failed(png_structp png, png_const_charp message)
{
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// What libpng warns of it reads past unharmed: a profile it does not like,
// a stray byte after the image data.
void png_warned(png_structp, png_const_charp) {}

// libpng's reading state, let go however the decoder ends.
struct Png_reading {
  explicit Png_reading(std::string& failure)
      : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, png_failed, png_warned)),
        info(png ? png_create_info_struct(png) : nullptr)
  {
    if (!info)
      throw std::bad_alloc();
  }
  ~Png_reading() { png_destroy_read_struct(&png, &info, nullptr); }
  Png_reading(const Png_reading&) = delete;
  Png_reading& operator=(const Png_reading&) = delete;

  png_structp png;
  png_infop info;
};

// A short read is a file cut short, not libpng's bare "Read Error".
void read_bytes(png_structp png, png_bytep data, std::size_t length)
{
  std::FILE* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, file) == length)
    return;
  png_error(png, std::ferror(file) ? std::strerror(errno) : "the file ends before the picture does");
}

// Every kind of PNG expanded to 8 or 16 bits per channel, with
// transparency as an alpha channel. An interlaced file comes in passes
// over the whole picture, each a smaller picture of its own: they are
// gathered into its luminance, whose rows are then handed out.
class Png_decoder : public Luminance_rows::Decoder {
public:
  Png_decoder(const std::string& path, std::FILE* file);

  void read_row(float* row) override;
  void finish() override;

private:
  File_error failed() const
  {
    return File_error(path + ": is not a readable PNG image: " + failure);
  }
  void decode_row(float* row, std::size_t pixels);
  void decode_passes();

  const std::string path;
  std::string failure;
  Png_reading reading{failure};
  png_structp png = reading.png;
  png_infop info = reading.info;
  int channels = 0, bytes_per_channel = 0;
  std::vector<png_byte> samples;
  std::vector<float> whole;  // an interlaced picture's luminance
  std::size_t next_row = 0;
};

Png_decoder::Png_decoder(const std::string& path, std::FILE* file) : path(path)
{
  if (setjmp(png_jmpbuf(png)))
    throw failed();
  png_set_read_fn(png, file, read_bytes);
  // Damage anywhere refuses the picture, in chunks that only describe it too.
  png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  png_set_expand(png);
  // Values as a display shows them: a file that declares another gamma is
  // converted to sRGB.
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_read_update_info(png, info);
  channels = png_get_channels(png, info);
  bytes_per_channel = png_get_bit_depth(png, info) / 8;
  samples.resize(png_get_rowbytes(png, info));
  // libpng keeps the row before as well as its own, to undo the filters.
  decoding_bytes = 3 * samples.size();
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    decoding_bytes += width * height * sizeof(float);
}

// The samples come most significant byte first.
void Png_decoder::decode_row(float* row, std::size_t pixels)
{
  const double most = bytes_per_channel == 2 ? 65535 : 255;
  const png_byte* s = samples.data();
  for (std::size_t k = 0; k < pixels; ++k) {
    double channel[4];
    for (int c = 0; c < channels; ++c, s += bytes_per_channel)
      channel[c] = (bytes_per_channel == 2 ? s[0] * 256 + s[1] : s[0]) / most;
    row[k] = pixel_luminance(channel, channels);
  }
}

void Png_decoder::decode_passes()
{
  whole.resize(width * height);
  std::vector<float> part(width);
  if (setjmp(png_jmpbuf(png)))
    throw failed();
  for (int pass = 0; pass < 7; ++pass) {
    const std::size_t columns = PNG_PASS_COLS(width, pass), rows = PNG_PASS_ROWS(height, pass);
    if (columns == 0 || rows == 0)
      continue;  // libpng skips it too
    for (std::size_t j = 0; j < rows; ++j) {
      png_read_row(png, samples.data(), nullptr);
      decode_row(part.data(), columns);
      float* into = &whole[PNG_ROW_FROM_PASS_ROW(j, pass) * width];
      for (std::size_t k = 0; k < columns; ++k)
        into[PNG_COL_FROM_PASS_COL(k, pass)] = part[k];
    }
  }
}

void Png_decoder::read_row(float* row)
{
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    if (whole.empty())
      decode_passes();
    std::memcpy(row, &whole[next_row++ * width], width * sizeof(float));
    return;
  }
  if (setjmp(png_jmpbuf(png)))
    throw failed();
  png_read_row(png, samples.data(), nullptr);
  decode_row(row, width);
}

void Png_decoder::finish()
{
  whole = std::vector<float>();
  if (setjmp(png_jmpbuf(png)))
    throw failed();
  png_read_end(png, nullptr);
}

}  // namespace

std::unique_ptr<Luminance_rows::Decoder> png_decoder(const std::string& path, std::FILE* file)
{
  return std::make_unique<Png_decoder>(path, file);
}
