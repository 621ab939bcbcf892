/*
 * Draws a picture offscreen, encodes it in memory and writes the bytes through a Part_file. The
 * overload that takes a drawing function holds this whole sequence; the other two functions wrap
 * their own drawing in a lambda and call it.
 */
#include "picture/image_encoding.h"
#include "picture/picture.h"

#include "files/part_file.h"

#include <stdexcept>

void save_image(int width, int height, const std::function<void()>& draw, const std::string& path)
{
  // Refuses other extensions before any drawing, so the choice below can take whatever is not JPEG
  // as PNG.
  check_picture_format(path, {Picture_format::png, Picture_format::jpeg});
  std::vector<unsigned char> bytes;
  try {
    const Rgb_image image = draw_offscreen(width, height, draw);
    bytes = picture_format(path) == Picture_format::jpeg ? jpeg_bytes(image) : png_bytes(image);
  } catch (const std::runtime_error& error) {
    // Errors from drawing and encoding do not know the path, so it is added here.
    throw File_error(path + ": cannot be drawn: " + error.what());
  }
  Part_file file(path);
  file.write(bytes.data(), bytes.size());
  file.commit();
}

void save_image(const Diagram& diagram, const Frame_layers& layers, int width, int height,
                const std::string& path)
{
  save_image(width, height, [&] { draw_frame(diagram, layers); }, path);
}

void save_stipple_image(const Diagram& diagram, Dot_radius radius, int side,
                        const std::string& path)
{
  const Picture_size size = picture_size(diagram.domain(), side);
  save_image(size.width, size.height,
             [&] { draw_stipple_frame(diagram, radius, size.width); }, path);
}
