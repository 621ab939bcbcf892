#ifndef PLENKO_PLATFORM_DEVICE_CONTEXT_H
#define PLENKO_PLATFORM_DEVICE_CONTEXT_H

#include "app/platform/gl_binding.h"

#include <QOpenGLContext>

class Client_surface;

class Gl_context : public QOpenGLContext {
public:
  Device_context* device = nullptr;  // where it was last made current
};

// A client area as OpenGL sees it. The context made current on it stays
// bound: before every notice the area gets, its context is current again,
// whatever Qt made current in between, so drawing code never names one.
struct Device_context {
  explicit Device_context(Client_surface& surface) : surface(surface) {}
  ~Device_context();

  void restore_current() const;

  Client_surface& surface;
  bool has_pixel_format = false;
  Gl_context* bound = nullptr;
};

#endif
