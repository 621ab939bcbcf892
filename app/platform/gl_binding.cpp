/*
 * Carries the pixel format and context calls over to Qt: descriptors become surface formats and
 * back, and a context is a QOpenGLContext made current on the device's surface. A device first
 * takes a pixel format, which creates its native window; after that a context can be created for
 * it, made current and swapped. Which context belongs to which device is recorded at both ends, in
 * the device's `bound` and the context's `device`, and the two must change together.
 */
#include "app/platform/gl_binding.h"

#include "app/platform/client_surface.h"
#include "app/platform/device_context.h"

#include <QGuiApplication>
#include <QSurfaceFormat>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QSurfaceFormat surface_format(const PIXELFORMATDESCRIPTOR& pfd)
{
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);  // immediate mode needs it
  format.setSwapBehavior((pfd.dwFlags & PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                          : QSurfaceFormat::SingleBuffer);
  format.setStereo((pfd.dwFlags & PFD_STEREO) != 0);
  format.setRedBufferSize(pfd.cRedBits);
  format.setGreenBufferSize(pfd.cGreenBits);
  format.setBlueBufferSize(pfd.cBlueBits);
  format.setAlphaBufferSize(pfd.cAlphaBits);
  format.setDepthBufferSize(pfd.cDepthBits);
  format.setStencilBufferSize(pfd.cStencilBits);
  // Four samples a pixel smooth lines and dots where the desktop's OpenGL
  // offers them; where it does not, Qt asks for fewer, down to none.
  format.setSamples(4);
  return format;
}

// The reverse of surface_format. Colours are packed with blue lowest: at 8 bits each, blue shifts
// by 0, green by 8 and red by 16, and with 8 bits of alpha cColorBits is 32.
PIXELFORMATDESCRIPTOR descriptor(const QSurfaceFormat& format)
{
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  if (format.swapBehavior() != QSurfaceFormat::SingleBuffer)
    pfd.dwFlags |= PFD_DOUBLEBUFFER;
  if (format.stereo())
    pfd.dwFlags |= PFD_STEREO;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cRedBits = format.redBufferSize();
  pfd.cGreenBits = format.greenBufferSize();
  pfd.cBlueBits = format.blueBufferSize();
  // Qt gives -1 for a size that was never set, which an unsigned byte would hold as 255.
  pfd.cAlphaBits = std::max(0, format.alphaBufferSize());
  pfd.cColorBits = pfd.cRedBits + pfd.cGreenBits + pfd.cBlueBits + pfd.cAlphaBits;
  pfd.cBlueShift = 0;
  pfd.cGreenShift = pfd.cBlueBits;
  pfd.cRedShift = pfd.cGreenBits + pfd.cBlueBits;
  pfd.cDepthBits = std::max(0, format.depthBufferSize());
  pfd.cStencilBits = std::max(0, format.stencilBufferSize());
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

// What the OpenGL implementation gives a window that asks for nothing in
// particular: its one format, or none when the desktop has no OpenGL.
const std::vector<QSurfaceFormat>& offered_formats()
{
  // Probed once, at the first call; an empty result is kept as well.
  static const std::vector<QSurfaceFormat> formats = [] {
    QOpenGLContext probe;
    QSurfaceFormat request;
    request.setProfile(QSurfaceFormat::CompatibilityProfile);
    probe.setFormat(request);
    return probe.create() ? std::vector<QSurfaceFormat>{probe.format()}
                          : std::vector<QSurfaceFormat>{};
  }();
  return formats;
}

Gl_context* current_context()
{
  // Null also when the current context is one that is not a Gl_context.
  return dynamic_cast<Gl_context*>(QOpenGLContext::currentContext());
}

// Clears the record at both ends but leaves what Qt holds current alone. A context bound to no
// device passes through unchanged.
void unbind(Gl_context& rc)
{
  if (rc.device && rc.device->bound == &rc)
    rc.device->bound = nullptr;
  rc.device = nullptr;
}

}  // namespace

// The context may outlive its device, so it must not keep a pointer to it.
Device_context::~Device_context()
{
  if (bound)
    unbind(*bound);
}

void Device_context::restore_current() const
{
  if (bound && QOpenGLContext::currentContext() != bound)
    bound->makeCurrent(&surface);
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR*)
{
  // Qt matches the request itself when the format is set, closest first.
  return dc && !offered_formats().empty() ? 1 : 0;
}

int DescribePixelFormat(HDC dc, int index, unsigned int size, PIXELFORMATDESCRIPTOR* pfd)
{
  const int count = static_cast<int>(offered_formats().size());
  // Indexes count from 1, and a refused call leaves `pfd` untouched.
  if (!dc || index < 1 || index > count || size < sizeof(PIXELFORMATDESCRIPTOR))
    return 0;
  *pfd = descriptor(offered_formats()[index - 1]);
  return count;
}

bool SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* pfd)
{
  const int count = static_cast<int>(offered_formats().size());
  // The index is only checked for range; the format itself is taken from `pfd`.
  if (!dc || dc->has_pixel_format || index < 1 || index > count)
    return false;
  // The native window takes its visual from the format, so it is made here.
  dc->surface.setFormat(surface_format(*pfd));
  dc->surface.create();
  // Stays false when no native window came about, so a later call may try again.
  dc->has_pixel_format = dc->surface.handle() != nullptr;
  return dc->has_pixel_format;
}

HGLRC wglCreateContext(HDC dc)
{
  if (!dc || !dc->has_pixel_format)
    return nullptr;
  auto rc = std::make_unique<Gl_context>();
  rc->setFormat(dc->surface.requestedFormat());
  // The caller owns the context from here and ends it with wglDeleteContext.
  return rc->create() ? rc.release() : nullptr;
}

bool wglMakeCurrent(HDC dc, HGLRC rc)
{
  if (!rc) {
    if (Gl_context* current = current_context()) {
      unbind(*current);
      current->doneCurrent();
    }
    return true;
  }
  // Qt switches first, so a failure leaves the records as they were.
  if (!dc || !dc->has_pixel_format || !rc->makeCurrent(&dc->surface))
    return false;
  if (dc->bound && dc->bound != rc)
    unbind(*dc->bound);
  // Takes the context off its former device; for a pair already bound, the next two lines restore
  // the link.
  unbind(*rc);
  rc->device = dc;
  dc->bound = rc;
  return true;
}

HGLRC wglGetCurrentContext()
{
  return current_context();
}

bool wglDeleteContext(HGLRC rc)
{
  if (!rc)
    return false;
  // Comes before the delete, or the device's `bound` would dangle.
  unbind(*rc);
  delete rc;
  return true;
}

bool SwapBuffers(HDC dc)
{
  Gl_context* rc = current_context();
  // Only the device the current context is bound to can be swapped, and only while its surface is
  // exposed.
  if (!dc || !rc || rc->device != dc || !dc->surface.isExposed())
    return false;
  rc->swapBuffers(&dc->surface);
  return true;
}

void GetDrawableSize(HDC dc, int* width, int* height)
{
  *width = *height = 0;
  if (!dc || !dc->surface.handle())
    return;
  // The answer that stands when the platform is not X11 or the server's reply fails.
  const QSize client = dc->surface.pixel_size();
  *width = client.width();
  *height = client.height();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11)
    return;
  xcb_connection_t* connection = x11->connection();
  const xcb_get_geometry_cookie_t asked =
      xcb_get_geometry(connection, xcb_drawable_t(dc->surface.winId()));
  if (xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, asked, nullptr)) {
    *width = geometry->width;
    *height = geometry->height;
    // The caller owns an xcb reply, which is released with free.
    std::free(geometry);
  }
}
