#include "app/plenko_dlg.h"

#include "app/platform/file_dialog.h"
#include "app/platform/message_box.h"
#include "files/point_file.h"
#include "picture/picture.h"
#include "resources/resource.h"

// FILE
// A file that cannot be read or written is reported, and nothing changes:
// the diagram is replaced only by a file read whole, and a picture or point
// file appears only when complete.

void CPlenkoDlg::OnFileOpenpoints()
{
  CFileDialog dialog(true, "csv", LoadString(IDS_POINT_FILTER));
  if (dialog.DoModal() != IDOK)
    return;
  BeginWaitCursor();
  try {
    std::vector<Diagram::Point> points = read_points(dialog.GetPathName());
    replace_generators(points);
    EndWaitCursor();
  } catch (const File_error& error) {
    EndWaitCursor();
    AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
  }
}

void CPlenkoDlg::OnFileSavepoints()
{
  CFileDialog dialog(false, "csv", LoadString(IDS_POINT_FILTER));
  if (dialog.DoModal() != IDOK)
    return;
  BeginWaitCursor();
  try {
    save_points(diagram, dialog.GetPathName());
    EndWaitCursor();
  } catch (const File_error& error) {
    EndWaitCursor();
    AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
  }
}

// The picture is of the view as it is: its layers, at the client area's size.
void CPlenkoDlg::OnFileExportpicture()
{
  CFileDialog dialog(false, "png", LoadString(IDS_PICTURE_FILTER));
  if (dialog.DoModal() != IDOK)
    return;
  BeginWaitCursor();
  try {
    export_picture(dialog.GetPathName());
    EndWaitCursor();
  } catch (const File_error& error) {
    EndWaitCursor();
    AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
  }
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
