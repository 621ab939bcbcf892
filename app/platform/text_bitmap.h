#ifndef PLENKO_PLATFORM_TEXT_BITMAP_H
#define PLENKO_PLATFORM_TEXT_BITMAP_H

#include <string>
#include <vector>

class CWnd;

// Text as the window writes it: black on white in the window's font, at the
// device pixels of its client area, so that on a scaled screen it is as
// sharp as the desktop's own. Rows run from the bottom, as OpenGL reads them.
struct Text_bitmap {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Text_bitmap DrawTextBitmap(CWnd& window, const std::string& text);

#endif
