/*
 * Copies a frame from the back buffer into memory and paints such a copy, unscaled, into a window
 * of another size, its top left corner held at the window's.
 */
#include "render/frame_image.h"

#include <GL/gl.h>

#include <algorithm>

Frame_image read_back_frame(int width, int height)
{
  Frame_image image{width, height, std::vector<unsigned char>(std::size_t(width) * height * 4)};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return image;
}

void draw_frame_image(const Frame_image& image, int width, int height)
{
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.82f, 0.82f, 0.82f, 1.0f);  // the margin around the square
  glClear(GL_COLOR_BUFFER_BIT);
  // White is put back before the early return, so later clears get it on either path.
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  if (image.rgba.empty() || width <= 0 || height <= 0)
    return;
  // Rows below the window's bottom edge are skipped: a raster position
  // outside the viewport would draw nothing at all.
  const int skipped_rows = std::max(0, image.height - height);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipped_rows);
  // An image 600 high in a window of 400 skips 200 rows and starts at 0; in one of 700 it starts
  // at 100.
  glRasterPos2i(0, std::max(0, height - image.height));
  glDrawPixels(std::min(image.width, width), image.height - skipped_rows, GL_RGBA,
               GL_UNSIGNED_BYTE, image.rgba.data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}
