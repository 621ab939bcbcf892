#include "picture/image_encoding.h"
#include "picture/picture.h"

#include "diagram/memory_budget.h"
#include "files/part_file.h"
#include "render/outline_drawing.h"
#include "render/view_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The peak of a picture, measured at 8192 and 16384 pixels across: 13 bytes
// a pixel for a few generators (Mesa's colour and depth buffers, the pixels
// read back and their encoding), 18 for a million; the rest is room.
constexpr std::size_t bytes_per_pixel = 20;

// Mesa, short of memory, crashes rather than fail.
void require_memory_for_picture(int width, int height, const std::string& path)
{
  const std::size_t needed = std::size_t(width) * std::size_t(height) * bytes_per_pixel;
  if (needed > available_memory())
    throw File_error(path + ": cannot be drawn: a picture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels needs about " + memory_text(needed) +
                     ", more memory than there is");
}

// A polygon domain's outline over the frame, the rest of its rectangle
// shaded, as the window shows it at zoom 1.
void draw_outline_over_frame(const Domain& domain, int width, int height)
{
  if (!domain.region)
    return;
  View view;
  view.resize(width, height);
  view.set_domain(domain.height, false);
  view.fit();
  load_view_projection(view);
  Outline_drawing().draw(domain, view, 1.5f);
  glFlush();
}

}  // namespace

Picture_size picture_size(const Domain& domain, int side)
{
  const double h = domain_size(domain).height / domain_size(domain).width;
  if (h <= 1)
    return {side, std::max(1, int(side * h + 0.5))};
  return {std::max(1, int(side / h + 0.5)), side};
}

void write_image(const std::string& path, const std::function<Rgb_image()>& make)
{
  std::vector<unsigned char> bytes;
  try {
    const Rgb_image image = make();
    bytes = picture_format(path) == Picture_format::jpeg ? jpeg_bytes(image) : png_bytes(image);
  } catch (const std::runtime_error& error) {
    throw File_error(path + ": cannot be drawn: " + error.what());
  }
  Part_file file(path);
  file.write(bytes.data(), bytes.size());
  file.commit();
}

void save_image(int width, int height, const std::function<void()>& draw, const std::string& path)
{
  check_picture_format(path, {Picture_format::png, Picture_format::jpeg});
  require_memory_for_picture(width, height, path);
  write_image(path, [&] { return draw_offscreen(width, height, draw); });
}

void save_image(const Diagram& diagram, const Frame_layers& layers, int side,
                const std::string& path)
{
  const Picture_size size = picture_size(diagram.domain(), side);
  save_image(size.width, size.height,
             [&] {
               project_domain(diagram.domain());
               draw_frame(diagram, layers);
               draw_outline_over_frame(diagram.domain(), size.width, size.height);
             },
             path);
}

void save_stipple_image(const Diagram& diagram, Dot_radius radius, int side,
                        const std::string& path)
{
  const Picture_size size = picture_size(diagram.domain(), side);
  save_image(size.width, size.height,
             [&] { draw_stipple_frame(diagram, radius, size.width); }, path);
}
