#include "app/plenko_dlg.h"

#include "app/platform/file_dialog.h"
#include "app/platform/message_box.h"
#include "files/point_file.h"
#include "picture/picture.h"
#include "resources/resource.h"

#include <filesystem>
#include <functional>
#include <string>

// FILE
// A file that cannot be read or written is reported, and nothing changes:
// the diagram is replaced only by a file read whole, and a picture or point
// file appears only when complete.

namespace {

// Asks for a file; empty when the user chose none.
std::string chosen_file(bool open, const char* extension, unsigned int filter)
{
  CFileDialog dialog(open, extension, LoadString(filter));
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

// Runs `work` on the path under the wait cursor.
void at_once(CWnd& window, const std::string& path,
             const std::function<void(const std::string&)>& work)
{
  window.BeginWaitCursor();
  try {
    work(path);
    window.EndWaitCursor();
  } catch (const File_error& error) {
    window.EndWaitCursor();
    AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
  }
}

std::uintmax_t size_of(const std::string& path)
{
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

}  // namespace

// A point takes about 20 bytes in a file.
void CPlenkoDlg::OnFileOpenpoints()
{
  const std::string path = chosen_file(true, "csv", IDS_POINT_FILTER);
  if (path.empty())
    return;
  if (size_of(path) > 20 * inline_work) {
    load_beside(path);
    return;
  }
  at_once(*this, path, [this](const std::string& path) {
    std::vector<Diagram::Point> points = read_points(path, diagram.domain());
    replace_generators(points, path);
  });
}

void CPlenkoDlg::OnFileSavepoints()
{
  const std::string path = chosen_file(false, "csv", IDS_POINT_FILTER);
  if (path.empty())
    return;
  if (diagram.number_of_vertices() > inline_work)
    save_beside(path);
  else
    at_once(*this, path, [this](const std::string& path) { save_points(diagram, path); });
}

// The picture is of the view as it is: its layers, at the client area's size.
// An SVG of many generators is written beside the window. A PNG is drawn
// here, by the window's own DrawScene, which only this thread may run.
void CPlenkoDlg::OnFileExportpicture()
{
  const std::string path = chosen_file(false, "png", IDS_PICTURE_FILTER);
  if (path.empty())
    return;
  const bool svg = picture_format(path) == Picture_format::svg;
  if (svg && diagram.number_of_vertices() > inline_work)
    export_svg_beside(path);
  else
    at_once(*this, path, [this](const std::string& path) { export_picture(path); });
}

// The PNG is the window's own frame, its view included, drawn offscreen by
// the same DrawScene; the window's context is let go for it and bound again
// after. The SVG shows the whole square. The name's ending says which.
void CPlenkoDlg::export_picture(const std::string& path)
{
  check_picture_format(path, {Picture_format::png, Picture_format::jpeg, Picture_format::svg});
  CRect client;
  GetClientRect(&client);
  if (picture_format(path) == Picture_format::svg) {
    save_svg(diagram, shown_layers(), client.Width(), client.Height(), path);
    return;
  }
  wglMakeCurrent(nullptr, nullptr);
  try {
    save_image(client.Width(), client.Height(), [this] { DrawScene(); }, path);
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
  cancel_work();
  EndDialog(IDCANCEL);
}

// A file that cannot be read leaves the diagram as it was, as a cancel does.
void CPlenkoDlg::load_beside(const std::string& path)
{
  auto successor = std::make_shared<std::unique_ptr<Diagram>>();
  auto error = std::make_shared<std::string>();
  auto progress = std::make_shared<Work_progress>();
  auto next_origin = std::make_shared<Generators_origin>();
  auto wanted = std::make_shared<std::size_t>(0);  // generators that did not fit
  start_work(
      IDS_PROGRESS_LOADING, false, progress,
      [successor, error, next_origin, wanted, path, domain = diagram.domain()](Work_progress& progress) {
        // About 20 bytes a point, until the file is read.
        std::size_t points_in_file = size_of(path) / 20;
        try {
          std::vector<Diagram::Point> points = read_points(path, domain);
          points_in_file = points.size();
          require_memory_for(points.size());
          auto next = std::make_unique<Diagram>(Diagram::Successor{});
          if (next->insert_generators(points, &progress) &&
              next->take_cell_centroids_ahead(&progress)) {
            next_origin->loaded(path, points.size() - next->number_of_vertices());
            *successor = std::move(next);
          }
        } catch (const File_error& e) {
          *error = e.what();
        } catch (const Not_enough_memory& e) {
          *wanted = e.generators;
        } catch (const std::bad_alloc&) {
          *wanted = std::max<std::size_t>(points_in_file, 1);
        }
      },
      [this, successor, error, wanted, progress, next_origin] {
        if (*wanted > 0 && !progress->stop_requested())
          report_not_enough_memory(*wanted);
        take_successor_unless_stopped(*progress, successor, 0, *next_origin);
        if (!error->empty() && !progress->stop_requested())
          AfxMessageBox(*error, MB_ICONEXCLAMATION);
      });
}

void CPlenkoDlg::save_beside(const std::string& path)
{
  write_beside(IDS_PROGRESS_SAVING, [this, path] { save_points(diagram, path); });
}

// The layers and the size are taken now: the window may change them meanwhile.
void CPlenkoDlg::export_svg_beside(const std::string& path)
{
  CRect client;
  GetClientRect(&client);
  const Frame_layers shown = shown_layers();
  const int width = client.Width(), height = client.Height();
  write_beside(IDS_PROGRESS_EXPORTING,
               [this, shown, width, height, path] { save_svg(diagram, shown, width, height, path); });
}

// A file written from the diagram, which the worker holds meanwhile; a file
// that cannot be written is reported when the work ends.
void CPlenkoDlg::write_beside(unsigned int label, std::function<void()> write)
{
  auto error = std::make_shared<std::string>();
  auto out_of_memory = std::make_shared<bool>(false);
  start_work(
      label, true, std::make_shared<Work_progress>(),
      [error, out_of_memory, write = std::move(write)](Work_progress&) {
        try {
          write();
        } catch (const File_error& e) {
          *error = e.what();
        } catch (const std::bad_alloc&) {
          *out_of_memory = true;
        }
      },
      [this, error, out_of_memory] {
        if (*out_of_memory)
          report_not_enough_memory(diagram.number_of_vertices());
        else if (!error->empty())
          AfxMessageBox(*error, MB_ICONEXCLAMATION);
      });
}
