#ifndef PLENKO_RENDER_FRAME_IMAGE_H
#define PLENKO_RENDER_FRAME_IMAGE_H

#include <vector>

// The pixels of a frame, kept to be shown again while the diagram it shows
// is busy elsewhere and cannot be drawn.
struct Frame_image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // bottom row first, as OpenGL reads them
};

// The frame drawn into the back buffer, before it is swapped.
Frame_image read_back_frame(int width, int height);
// Clears the width x height viewport to the margin's grey and puts the image
// in it with its top left corner at the viewport's top left: a window
// resized since keeps the picture where it was.
void draw_frame_image(const Frame_image& image, int width, int height);

#endif
