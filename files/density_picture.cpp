#include "files/density_picture.h"

#include "diagram/memory_budget.h"

#include <png.h>
#include <jpeglib.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// What a pixel costs while it is read and afterwards, besides the density's
// sums: the decoded samples and the luminance.
constexpr std::size_t bytes_per_pixel = 8 + sizeof(float);

void require_memory_for_picture(const std::string& path, std::size_t width, std::size_t height)
{
  const std::size_t pixels = width * height;
  if (width == 0 || height == 0)
    throw File_error(path + ": the picture has no pixels");
  const std::size_t memory = available_memory();
  if (pixels / width != height || pixels > memory / (bytes_per_pixel + sizeof(Density::Run_sums)) ||
      pixels * bytes_per_pixel + Density::bytes_for(width, height) > memory)
    throw File_error(path + ": a picture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels needs more memory than there is");
}

// Colour is taken to linear light and its luminance back by the power 2.2
// that displays take sRGB as; a grey reads as the value it holds.
constexpr double display_gamma = 2.2;

double decoded(double encoded)
{
  return std::pow(encoded, display_gamma);
}

float encoded(double linear)
{
  return float(std::pow(linear, 1 / display_gamma));
}

// Rec. 709 luminance, in linear light, of encoded channels in [0, 1].
double luminance(double red, double green, double blue)
{
  return 0.2126 * decoded(red) + 0.7152 * decoded(green) + 0.0722 * decoded(blue);
}

// One pixel of grey, grey and alpha, colour, or colour and alpha, each
// channel in [0, 1]; transparency lets white through, in linear light.
float pixel_luminance(const double* channel, int channels)
{
  if (channels == 1)
    return float(channel[0]);
  const bool colour = channels >= 3;
  const double alpha = channels % 2 == 0 ? channel[channels - 1] : 1;
  const double light =
      colour ? luminance(channel[0], channel[1], channel[2]) : decoded(channel[0]);
  if (alpha == 1)
    return colour ? encoded(light) : float(channel[0]);
  return encoded(alpha * light + (1 - alpha));
}

// libpng jumps back here with its message.
struct Png_reading {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string message;

  ~Png_reading() { png_destroy_read_struct(&png, &info, nullptr); }
};

void png_failed(png_structp png, png_const_charp message)
{
  static_cast<Png_reading*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// Every kind of PNG expanded to 8 or 16 bits per channel, with
// transparency as an alpha channel, and read whole: interlaced files come
// in passes over all rows.
Luminance_image read_png(const std::string& path, std::FILE* file)
{
  Png_reading reading;
  reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, png_failed, png_warned);
  if (!reading.png)
    throw std::bad_alloc();
  reading.info = png_create_info_struct(reading.png);
  Luminance_image image;
  std::vector<png_byte> samples;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(reading.png)))
    throw File_error(path + ": is not a readable PNG image: " + reading.message);
  png_init_io(reading.png, file);
  png_read_info(reading.png, reading.info);
  image.width = png_get_image_width(reading.png, reading.info);
  image.height = png_get_image_height(reading.png, reading.info);
  require_memory_for_picture(path, image.width, image.height);
  png_set_expand(reading.png);
  // Values as a display shows them: a file that declares another gamma is
  // converted to sRGB.
  png_set_alpha_mode(reading.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_interlace_handling(reading.png);
  png_read_update_info(reading.png, reading.info);
  const int channels = png_get_channels(reading.png, reading.info);
  const int bytes = png_get_bit_depth(reading.png, reading.info) / 8;
  const std::size_t row_bytes = png_get_rowbytes(reading.png, reading.info);
  samples.resize(row_bytes * image.height);
  for (std::size_t j = 0; j < image.height; ++j)
    rows.push_back(&samples[j * row_bytes]);
  png_read_image(reading.png, rows.data());
  const double most = bytes == 2 ? 65535 : 255;
  image.values.reserve(image.width * image.height);
  for (std::size_t i = 0; i < image.width * image.height; ++i) {
    double channel[4];
    for (int c = 0; c < channels; ++c) {
      const png_byte* s = &samples[(i * std::size_t(channels) + std::size_t(c)) * std::size_t(bytes)];
      channel[c] = (bytes == 2 ? s[0] * 256 + s[1] : s[0]) / most;  // most significant first
    }
    image.values.push_back(pixel_luminance(channel, channels));
  }
  return image;
}

// The library's own error handler ends the program; this one jumps back
// with its message.
struct Error_jump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

void jump_back(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<Error_jump*>(info->err)->back, 1);
}

struct Closing {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A grey file is read as its values, colour as a PNG's.
Luminance_image read_jpeg(const std::string& path, std::FILE* file)
{
  jpeg_decompress_struct info{};
  Error_jump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jump_back;
  Luminance_image image;
  std::vector<JSAMPLE> row;
  if (setjmp(error.back)) {
    char message[JMSG_LENGTH_MAX];
    (*info.err->format_message)(reinterpret_cast<j_common_ptr>(&info), message);
    jpeg_destroy_decompress(&info);
    throw File_error(path + ": is not a readable JPEG image: " + message);
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  try {
    require_memory_for_picture(path, info.output_width, info.output_height);
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  image.width = info.output_width;
  image.height = info.output_height;
  image.values.reserve(image.width * image.height);
  row.resize(image.width * std::size_t(info.output_components));
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t k = 0; k < image.width; ++k)
      image.values.push_back(grey ? float(row[k]) / 255
                                  : encoded(luminance(row[3 * k] / 255.0, row[3 * k + 1] / 255.0,
                                                      row[3 * k + 2] / 255.0)));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

}  // namespace

Luminance_image read_luminance(const std::string& path)
{
  const std::unique_ptr<std::FILE, Closing> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    throw File_error(path + ": cannot be read: " + std::strerror(errno));
  unsigned char start[8] = {};
  const std::size_t got = std::fread(start, 1, sizeof start, file.get());
  std::rewind(file.get());
  if (got == sizeof start && png_sig_cmp(start, 0, sizeof start) == 0)
    return read_png(path, file.get());
  if (got >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
    return read_jpeg(path, file.get());
  throw File_error(path + ": is not a PNG or JPEG image");
}

std::shared_ptr<const Density> read_density(const std::string& path, double gamma)
{
  const Luminance_image image = read_luminance(path);
  try {
    return std::make_shared<const Density>(image, gamma);
  } catch (const std::bad_alloc&) {
    throw File_error(path + ": the picture needs more memory than there is");
  }
}
