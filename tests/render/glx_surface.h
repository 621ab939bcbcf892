#ifndef PLENKO_TESTS_RENDER_GLX_SURFACE_H
#define PLENKO_TESTS_RENDER_GLX_SURFACE_H

#include "render/frame.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

// A square, double-buffered GLX window on the X display, current on this
// thread, with the fixed state that the main window sets: white clear colour,
// polygons as outlines, and the unit square filling the viewport. The window
// is never mapped: drawing and reading both go through the back buffer, which
// is not subject to what the screen shows.
class Glx_surface {
public:
  explicit Glx_surface(int size) : size_(size)
  {
    display_ = open_display();
    open_window();
    set_fixed_state();
  }

  ~Glx_surface()
  {
    glXMakeCurrent(display_, None, nullptr);
    glXDestroyContext(display_, context_);
    XDestroyWindow(display_, window_);
    XFreeColormap(display_, colormap_);
    XCloseDisplay(display_);
  }

  Glx_surface(const Glx_surface&) = delete;
  Glx_surface& operator=(const Glx_surface&) = delete;

  int size() const { return size_; }

private:
  // An X server started without -noreset, as xvfb-run starts Xvfb, starts
  // over whenever its last client leaves and refuses connections meanwhile;
  // the test before this one may just have been that last client.
  static Display* open_display()
  {
    if (std::getenv("DISPLAY") == nullptr)
      throw std::runtime_error("no X display: run the render tests under xvfb-run -a");
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (Display* display = XOpenDisplay(nullptr))
        return display;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error(std::string("cannot open the X display ") + std::getenv("DISPLAY"));
  }

  void open_window()
  {
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                        GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
    XVisualInfo* visual = glXChooseVisual(display_, DefaultScreen(display_), attributes);
    if (visual == nullptr)
      throw std::runtime_error("the X display offers no double-buffered 24-bit RGB visual");
    const Window root = RootWindow(display_, visual->screen);
    colormap_ = XCreateColormap(display_, root, visual->visual, AllocNone);
    XSetWindowAttributes window_attributes{};
    window_attributes.colormap = colormap_;
    window_ = XCreateWindow(display_, root, 0, 0, size_, size_, 0, visual->depth, InputOutput,
                            visual->visual, CWColormap, &window_attributes);
    context_ = glXCreateContext(display_, visual, nullptr, True);
    XFree(visual);
    if (context_ == nullptr || !glXMakeCurrent(display_, window_, context_))
      throw std::runtime_error("cannot make a GLX context current");
  }

  void set_fixed_state() const
  {
    set_fixed_frame_state();
    set_frame_viewport(size_, size_);
  }

  int size_;
  Display* display_ = nullptr;
  Colormap colormap_ = 0;
  Window window_ = 0;
  GLXContext context_ = nullptr;
};

#endif
