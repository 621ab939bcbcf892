#ifndef PLENKO_PLATFORM_GL_BINDING_H
#define PLENKO_PLATFORM_GL_BINDING_H

#include <cstdint>

// Binds OpenGL to a window's client area: a pixel format for the area, a
// rendering context made current on it, and the swap of its buffers.
// Everything reports failure instead of stopping: without OpenGL a window
// still works, its drawing just has no effect.

struct Device_context;
class Gl_context;
typedef Device_context* HDC;
typedef Gl_context* HGLRC;

constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 1u << 0;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 1u << 1;
constexpr std::uint32_t PFD_DOUBLEBUFFER = 1u << 2;
constexpr std::uint32_t PFD_STEREO = 1u << 3;
constexpr std::uint32_t PFD_STEREO_DONTCARE = 1u << 4;
constexpr std::uint8_t PFD_TYPE_RGBA = 0;
constexpr std::uint8_t PFD_MAIN_PLANE = 0;

struct PIXELFORMATDESCRIPTOR {
  std::uint16_t nSize;
  std::uint16_t nVersion;
  std::uint32_t dwFlags;
  std::uint8_t iPixelType;
  std::uint8_t cColorBits;
  std::uint8_t cRedBits, cRedShift;
  std::uint8_t cGreenBits, cGreenShift;
  std::uint8_t cBlueBits, cBlueShift;
  std::uint8_t cAlphaBits, cAlphaShift;
  std::uint8_t cAccumBits;
  std::uint8_t cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
  std::uint8_t cDepthBits;
  std::uint8_t cStencilBits;
  std::uint8_t cAuxBuffers;
  std::uint8_t iLayerType;
  std::uint8_t bReserved;
  std::uint32_t dwLayerMask;
  std::uint32_t dwVisibleMask;
  std::uint32_t dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "a descriptor states its size as 40");

// The index (from 1) of the device's format closest to the request; 0 when
// the device offers none.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
// Fills `pfd` with format `index` and returns how many formats the device
// offers; 0 for no such format or a `size` too small for a descriptor.
int DescribePixelFormat(HDC dc, int index, unsigned int size, PIXELFORMATDESCRIPTOR* pfd);
// A device takes a pixel format once.
bool SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* pfd);

HGLRC wglCreateContext(HDC dc);
// With a null context: makes no context current.
bool wglMakeCurrent(HDC dc, HGLRC rc);
HGLRC wglGetCurrentContext();
bool wglDeleteContext(HGLRC rc);
bool SwapBuffers(HDC dc);

// The size in pixels of the buffers OpenGL draws the device's area into:
// the display server's size of the native window. When the program's own
// layout resizes the area, the server has the new size before the window
// hears of it, so reads from the buffers keep within this, not within the
// client rectangle, which may still be the old one.
void GetDrawableSize(HDC dc, int* width, int* height);

#endif
