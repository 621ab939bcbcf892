#include "files/row_decoder.h"

#include "files/pixel_luminance.h"

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <vector>

namespace {

// The library's own error handler ends the program; this one jumps back
// to the call that failed.
struct Jpeg_errors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

void jump_back(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<Jpeg_errors*>(info->err)->back, 1);
}

// A warning that data is missing or does not decode means rows made up
// of grey or of the rows before: the picture is refused as for an error.
// The others, about what the file says of itself, change no pixel and are
// kept quiet, as the library's traces are.
bool means_damage(int code)
{
  switch (code) {
  case JWRN_ARITH_BAD_CODE:
  case JWRN_BOGUS_PROGRESSION:
  case JWRN_EXTRANEOUS_DATA:
  case JWRN_HIT_MARKER:
  case JWRN_HUFF_BAD_CODE:
  case JWRN_JPEG_EOF:
  case JWRN_MUST_RESYNC:
  case JWRN_NOT_SEQUENTIAL:
    return true;
  default:
    return false;
  }
}

void on_message(j_common_ptr info, int level)
{
  if (level < 0 && means_damage(info->err->msg_code))
    jump_back(info);
}

// libjpeg's state, let go however the decoder ends.
struct Jpeg_reading {
  Jpeg_reading()
  {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jump_back;
    errors.manager.emit_message = on_message;
  }
  ~Jpeg_reading() { jpeg_destroy_decompress(&info); }
  Jpeg_reading(const Jpeg_reading&) = delete;
  Jpeg_reading& operator=(const Jpeg_reading&) = delete;

  jpeg_decompress_struct info{};
  Jpeg_errors errors{};
};

// Beside its row, libjpeg keeps a band of rows of blocks of every
// component while it decodes, upsamples and converts them: a few times
// the band's rows of pixels. A file of several scans keeps every block's
// coefficients too, until the last.
std::size_t bytes_held(jpeg_decompress_struct& info, std::size_t row_bytes)
{
  const std::size_t band_rows = std::size_t(info.max_v_samp_factor) * DCTSIZE;
  std::size_t bytes = row_bytes * (1 + 3 * band_rows);
  if (!jpeg_has_multiple_scans(&info))
    return bytes;
  const auto whole = [](std::size_t blocks, int factor) {
    return (blocks + std::size_t(factor) - 1) / std::size_t(factor) * std::size_t(factor);
  };
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    bytes += whole(component.width_in_blocks, component.h_samp_factor) *
             whole(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
  }
  return bytes;
}

// A grey file is read as its values, colour as a PNG's. Decompression
// starts with the first row: for a progressive file it reads all of it.
class Jpeg_decoder : public Luminance_rows::Decoder {
public:
  Jpeg_decoder(const std::string& path, std::FILE* file);

  void read_row(float* row) override;
  void finish() override;

private:
  File_error failed()
  {
    char message[JMSG_LENGTH_MAX];
    (*info.err->format_message)(reinterpret_cast<j_common_ptr>(&info), message);
    return File_error(path + ": is not a readable JPEG image: " + message);
  }

  const std::string path;
  Jpeg_reading reading;
  jpeg_decompress_struct& info = reading.info;
  bool grey = false, started = false;
  std::vector<JSAMPLE> samples;
};

Jpeg_decoder::Jpeg_decoder(const std::string& path, std::FILE* file) : path(path)
{
  if (setjmp(reading.errors.back))
    throw failed();
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  grey = info.jpeg_color_space == JCS_GRAYSCALE;
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_calc_output_dimensions(&info);
  width = info.output_width;
  height = info.output_height;
  samples.resize(width * std::size_t(info.output_components));
  decoding_bytes = bytes_held(info, samples.size());
}

void Jpeg_decoder::read_row(float* row)
{
  if (setjmp(reading.errors.back))
    throw failed();
  if (!started) {
    jpeg_start_decompress(&info);
    started = true;
  }
  JSAMPROW rows[] = {samples.data()};
  jpeg_read_scanlines(&info, rows, 1);
  for (std::size_t k = 0; k < width; ++k) {
    if (grey) {
      row[k] = float(samples[k]) / 255;
      continue;
    }
    const double channel[3] = {samples[3 * k] / 255.0, samples[3 * k + 1] / 255.0,
                               samples[3 * k + 2] / 255.0};
    row[k] = pixel_luminance(channel, 3);
  }
}

void Jpeg_decoder::finish()
{
  if (setjmp(reading.errors.back))
    throw failed();
  jpeg_finish_decompress(&info);
}

}  // namespace

std::unique_ptr<Luminance_rows::Decoder> jpeg_decoder(const std::string& path, std::FILE* file)
{
  return std::make_unique<Jpeg_decoder>(path, file);
}
