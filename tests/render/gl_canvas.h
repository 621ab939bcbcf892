#ifndef PLENKO_TESTS_RENDER_GL_CANVAS_H
#define PLENKO_TESTS_RENDER_GL_CANVAS_H

#include "tests/render/glx_surface.h"
#include "tests/render/picture.h"

#include <gtest/gtest.h>

// A GLX surface whose pictures the tests read back, starting white.
class GlCanvas {
public:
  explicit GlCanvas(int size = 200) : surface_(size) { clear(); }

  void clear() const { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

  // Every read also asserts that no call since the last one was rejected,
  // as a state change between glBegin and glEnd would be.
  Picture read() const
  {
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glFinish();
    Picture picture{surface_.size(), std::vector<Rgb>(surface_.size() * surface_.size())};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, surface_.size(), surface_.size(), GL_RGB, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
  }

private:
  Glx_surface surface_;
};

#endif
