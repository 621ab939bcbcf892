#ifndef PLENKO_PLATFORM_PICTURE_WINDOW_H
#define PLENKO_PLATFORM_PICTURE_WINDOW_H

#include <memory>
#include <string>
#include <vector>

class CWnd;

// A window beside its owner showing a picture, 8-bit RGB rows from the
// top, over a line of text. It exists while its owner's window does,
// hidden until shown; each showing places it beside the owner's window,
// clear of its menus.
class Picture_window {
public:
  Picture_window(CWnd& owner, std::string title, std::string name);
  ~Picture_window();

  void show(bool shown);
  bool is_shown() const;
  void set_picture(int width, int height, const std::vector<unsigned char>& rgb,
                   const std::string& text);

private:
  class Window;
  void create();

  CWnd& owner;
  const std::string title, name;
  std::unique_ptr<Window> window;
};

#endif
