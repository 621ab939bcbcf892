#ifndef PLENKO_TESTS_RENDER_GL_CANVAS_H
#define PLENKO_TESTS_RENDER_GL_CANVAS_H

#include "tests/render/picture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

// A square, double-buffered GLX window on the X display with the fixed state
// that the main window sets: white clear colour, polygons as outlines, and the
// unit square filling the viewport. The window is never mapped: drawing and
// reading both go through the back buffer, which is not subject to what the
// screen shows.
class GlCanvas {
public:
  explicit GlCanvas(int size = 200) : size_(size)
  {
    display_ = open_display();
    open_window();
    set_fixed_state();
    clear();
  }

  ~GlCanvas()
  {
    glXMakeCurrent(display_, None, nullptr);
    glXDestroyContext(display_, context_);
    XDestroyWindow(display_, window_);
    XFreeColormap(display_, colormap_);
    XCloseDisplay(display_);
  }

  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  void clear() const { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

  // Every read also asserts that no call since the last one was rejected,
  // as a state change between glBegin and glEnd would be.
  Picture read() const
  {
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glFinish();
    Picture picture{size_, std::vector<Rgb>(size_ * size_)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size_, size_, GL_RGB, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
  }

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
    glClearColor(1, 1, 1, 1);
    glPolygonMode(GL_FRONT, GL_LINE);
    glPolygonMode(GL_BACK, GL_LINE);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, size_, size_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  int size_;
  Display* display_ = nullptr;
  Colormap colormap_ = 0;
  Window window_ = 0;
  GLXContext context_ = nullptr;
};

#endif
