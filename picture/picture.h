#ifndef PLENKO_PICTURE_PICTURE_H
#define PLENKO_PICTURE_PICTURE_H

#include "diagram/stipple_dots.h"
#include "picture/svg_paper.h"
#include "render/frame.h"

#include <functional>
#include <initializer_list>
#include <string>

// Pictures of what a window of width x height pixels shows: the same layers
// in the same colours and widths. Each file appears only when complete;
// failures throw a File_error naming it, and a name that does not end as
// the picture's format does is refused before any work.

// What a picture file holds, told by its extension in any case.
enum class Picture_format { png, jpeg, svg, unknown };
Picture_format picture_format(const std::string& path);
// Throws a File_error naming the extensions allowed unless the path has
// one of them, so that work can be refused before it starts.
void check_picture_format(const std::string& path, std::initializer_list<Picture_format> allowed);

// The longest side a picture may have: Mesa's offscreen buffers fail
// beyond it, at twice it even with the memory for them.
constexpr int largest_picture_side = 16384;

// The domain at its own aspect with its longer side `side` pixels long.
struct Picture_size {
  int width, height;
};
Picture_size picture_size(const Domain& domain, int side);

// The frame as the window draws it over the whole domain, `side` pixels
// along its longer side, as PNG or JPEG as the extension says. A picture
// that clearly cannot fit in the memory left is refused with a File_error
// before Mesa is asked for it.
void save_image(const Diagram& diagram, const Frame_layers& layers, int side,
                const std::string& path);

// Whatever `draw` draws in a width x height window, drawn offscreen: the
// window's own frame, pixel for pixel, when `draw` is its own drawing.
void save_image(int width, int height, const std::function<void()>& draw, const std::string& path);

// Lines, points and circles over the domain, on the paper asked for; lines
// and points keep their widths in pixels.
void save_svg(const Diagram& diagram, const Frame_layers& layers, const Svg_paper& paper,
              const std::string& path);

// STIPPLES
// The generators as black dots on white (see Dot_radius).

// One filled circle per generator, in plotting order, sized as the paper
// says; a comment gives the pen's travel from the first to the last.
void save_stipple_svg(const Diagram& diagram, const Svg_paper& paper, const std::string& path);
// The same dots drawn as PNG or JPEG, as the extension says, the domain's
// longer side `side` pixels long.
void save_stipple_image(const Diagram& diagram, Dot_radius radius, int side,
                        const std::string& path);

#endif
