#include "picture/offscreen_frame.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include "diagram/memory_budget.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Mesa's software rasteriser starts a thread a core, and the C library
// reserves 64 MB of address space for each thread's heap; under a limit on
// the address space that runs out inside Mesa, which then crashes rather
// than fail. Unless the user set them, its threads are as many as half the
// memory left holds, down to none: the caller's thread then draws alone.
void fit_rasteriser_threads()
{
  if (std::getenv("LP_NUM_THREADS"))
    return;
  const std::size_t per_thread = std::size_t(128) << 20;  // heap and stack, with room
  const std::size_t threads =
      std::min<std::size_t>(std::thread::hardware_concurrency(), available_memory() / 2 / per_thread);
  ::setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// Mesa's surfaceless platform draws without any window system. Through the
// vendor-neutral GL library the drawing code's calls reach whichever
// context is current, this one or a window's.
class Offscreen_context {
public:
  Offscreen_context(int width, int height)
  {
    const auto platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    fit_rasteriser_threads();
    if (platform_display)
      display = platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
      fail("no offscreen OpenGL");
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_DEPTH_SIZE, 16, EGL_NONE};
    EGLConfig config;
    EGLint configs = 0;
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, wanted, &config, 1, &configs) ||
        configs == 0)
      fail("no offscreen OpenGL");
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE)
      fail("no offscreen buffer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    const EGLint compatibility[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, compatibility);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context))
      fail("no offscreen OpenGL");
  }

  ~Offscreen_context() { release(); }

private:
  // A constructor that throws gets no destructor call, so what was made so far is released here
  // first.
  [[noreturn]] void fail(const std::string& why)
  {
    release();
    throw std::runtime_error(why);
  }

  // Works at whatever stage construction stopped, as the handles not yet made are still the "no"
  // values. The context is made not current first, because EGL puts off destroying a current one.
  // Resetting `display` makes a second call do nothing.
  void release()
  {
    if (display == EGL_NO_DISPLAY)
      return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT)
      eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
      eglDestroySurface(display, surface);
    eglTerminate(display);
    display = EGL_NO_DISPLAY;
  }

  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;
};

}  // namespace

Rgb_image draw_offscreen(int width, int height, const std::function<void()>& draw)
{
  // Must come before the state and viewport calls, which act on the current context.
  Offscreen_context context(width, height);
  set_fixed_frame_state();
  set_frame_viewport(width, height);
  draw();
  glFinish();

  Rgb_image image{width, height, std::vector<unsigned char>(std::size_t(width) * height * 3)};
  // The default alignment of 4 pads rows: at width 5 a row has 15 bytes but would take 16, which
  // skews the picture and runs past the end of the vector when there are several rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
  // OpenGL's rows run upwards, a picture's downwards.
  const std::size_t row = std::size_t(width) * 3;
  // With 5 rows, 0 and 4 then 1 and 3 change places, and the middle row stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.rgb.begin() + top * row, image.rgb.begin() + (top + 1) * row,
                     image.rgb.begin() + bottom * row);
  return image;
}

Rgb_image draw_offscreen(const Diagram& diagram, const Frame_layers& layers, int width, int height)
{
  return draw_offscreen(width, height, [&] { draw_frame(diagram, layers); });
}
