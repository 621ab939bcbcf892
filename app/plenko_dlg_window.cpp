#include "app/plenko_dlg.h"

#include "app/platform/gl_start_check.h"

#include "render/frame.h"

#include <algorithm>
#include <utility>

namespace {

PIXELFORMATDESCRIPTOR requested_pixel_format()
{
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_STEREO_DONTCARE;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cRedBits = 8;
  pfd.cRedShift = 16;
  pfd.cGreenBits = 8;
  pfd.cGreenShift = 8;
  pfd.cBlueBits = 8;
  pfd.cBlueShift = 0;
  pfd.cAccumBits = 64;
  pfd.cAccumRedBits = 16;
  pfd.cAccumGreenBits = 16;
  pfd.cAccumBlueBits = 16;
  pfd.cDepthBits = 32;
  pfd.cStencilBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

// What the paint set around the client area (the status line, the side
// panel's readout) may have changed its size before the window hears of
// it: the frame is read within the buffers as they are.
Frame_image read_back_drawn_frame(HDC dc, const CRect& client)
{
  int width = 0;
  int height = 0;
  GetDrawableSize(dc, &width, &height);
  return read_back_frame(std::min(client.Width(), width), std::min(client.Height(), height));
}

}  // namespace

int CPlenkoDlg::OnCreate()
{
  if (CDialog::OnCreate() == -1)
    return -1;
  start_drawing_or_exit([this] { start_drawing(); });
  return 0;
}

// Without OpenGL the window still opens and works; it just draws nothing.
void CPlenkoDlg::start_drawing()
{
  HDC dc = GetDC();
  if (!set_pixel_format(dc))
    return;
  gl_context = wglCreateContext(dc);
  if (!gl_context || !wglMakeCurrent(dc, gl_context))
    return;
  set_fixed_frame_state();
  smooth_where_multisampled();
}

bool CPlenkoDlg::set_pixel_format(HDC dc)
{
  PIXELFORMATDESCRIPTOR pfd = requested_pixel_format();
  pixel_format = ChoosePixelFormat(dc, &pfd);
  if (pixel_format == 0) {
    pixel_format = 1;
    if (DescribePixelFormat(dc, pixel_format, sizeof(PIXELFORMATDESCRIPTOR), &pfd) == 0)
      return false;
  }
  return SetPixelFormat(dc, pixel_format, &pfd);
}

// The view keeps its zoom and centre; the frame sets the projection.
void CPlenkoDlg::OnSize(int cx, int cy)
{
  CDialog::OnSize(cx, cy);
  view.resize(cx, cy);
  view.set_pixel_ratio(GetDevicePixelRatio());
  set_frame_viewport(cx, cy);
  InvalidateRect(nullptr, false);
}

// A minimised window gets no paint here: the desktop shows the icon that
// OnInitDialog gave the window.
// While work beside the window holds the diagram, the last frame drawn is
// shown again; it is kept whenever such work may come.
// The viewport is set again at every paint: OpenGL looks up the drawable's
// size when the viewport changes, and a size notice can come before the
// display server has applied it, which would leave the old height drawn.
// A paint that cannot get its memory shows the last frame kept, or an
// empty one, and is reported; the paints that fail after it, until one
// succeeds, are the same failure and pass in silence. Whatever changed the
// generators asked for the paint, so the title follows them here.
void CPlenkoDlg::OnPaint()
{
  show_title();
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  set_frame_viewport(client.Width(), client.Height());
  try {
    if (diagram_taken())
      draw_frame_image(last_frame, client.Width(), client.Height());
    else
      draw_and_keep_frame(dc.hdc, client);
    paint_failed = false;
  } catch (...) {
    draw_frame_image(last_frame, client.Width(), client.Height());
    SwapBuffers(dc.hdc);
    if (!std::exchange(paint_failed, true))
      throw;
    return;
  }
  SwapBuffers(dc.hdc);
  CDialog::OnPaint();
}

void CPlenkoDlg::draw_and_keep_frame(HDC dc, const CRect& client)
{
  update_readout();
  DrawScene();
  if (frame_worth_keeping())
    last_frame = read_back_drawn_frame(dc, client);
  else
    last_frame = Frame_image();
}

// Work under way stops first: it may hold the diagram.
void CPlenkoDlg::OnDestroy()
{
  cancel_work();
  worker.stop();
  CDialog::OnDestroy();
  if (wglGetCurrentContext())
    wglMakeCurrent(nullptr, nullptr);
  if (gl_context) {
    wglDeleteContext(gl_context);
    gl_context = nullptr;
  }
  diagram.clear();
  selected_vertex = nullptr;
}
