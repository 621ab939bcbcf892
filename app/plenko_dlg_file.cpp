#include "app/plenko_dlg.h"

#include "app/platform/file_dialog.h"
#include "app/platform/message_box.h"
#include "files/point_file.h"
#include "picture/picture.h"
#include "resources/resource.h"

#include <functional>
#include <string>

// FILE
// A file that cannot be read or written is reported, and nothing changes:
// the diagram is replaced only by a file read whole, and a picture or point
// file appears only when complete.

namespace {

// Asks for a file, then runs `work` on its path under the wait cursor.
void on_chosen_file(CWnd& window, bool open, const char* extension, unsigned int filter,
                    const std::function<void(const std::string&)>& work)
{
  CFileDialog dialog(open, extension, LoadString(filter));
  if (dialog.DoModal() != IDOK)
    return;
  window.BeginWaitCursor();
  try {
    work(dialog.GetPathName());
    window.EndWaitCursor();
  } catch (const File_error& error) {
    window.EndWaitCursor();
    AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
  }
}

}  // namespace

void CPlenkoDlg::OnFileOpenpoints()
{
  on_chosen_file(*this, true, "csv", IDS_POINT_FILTER, [this](const std::string& path) {
    std::vector<Diagram::Point> points = read_points(path);
    replace_generators(points);
  });
}

void CPlenkoDlg::OnFileSavepoints()
{
  on_chosen_file(*this, false, "csv", IDS_POINT_FILTER,
                 [this](const std::string& path) { save_points(diagram, path); });
}

// The picture is of the view as it is: its layers, at the client area's size.
void CPlenkoDlg::OnFileExportpicture()
{
  on_chosen_file(*this, false, "png", IDS_PICTURE_FILTER,
                 [this](const std::string& path) { export_picture(path); });
}

// The PNG is the window's own frame, its view included, drawn offscreen by
// the same DrawScene; the window's context is let go for it and bound again
// after. The SVG shows the whole square.
void CPlenkoDlg::export_picture(const std::string& path)
{
  CRect client;
  GetClientRect(&client);
  const bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  if (svg) {
    save_svg(diagram, shown_layers(), client.Width(), client.Height(), path);
    return;
  }
  wglMakeCurrent(nullptr, nullptr);
  try {
    save_png(client.Width(), client.Height(), [this] { DrawScene(); }, path);
  } catch (...) {
    if (gl_context)
      wglMakeCurrent(GetDC(), gl_context);
    throw;
  }
  if (gl_context)
    wglMakeCurrent(GetDC(), gl_context);
}

void CPlenkoDlg::OnFileQuit()
{
  EndDialog(IDCANCEL);
}
