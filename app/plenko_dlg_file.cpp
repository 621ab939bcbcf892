#include "app/plenko_dlg.h"

#include "app/file_commands.h"
#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "files/point_file.h"
#include "files/step_log.h"
#include "picture/picture.h"
#include "resources/resource.h"

#include <algorithm>
#include <functional>
#include <string>

// FILE
// A file that cannot be read or written is reported, and nothing changes:
// the diagram is replaced only by a file read whole, and a picture or point
// file appears only when complete.

void CPlenkoDlg::OnFileOpenpoints()
{
  save_changes_then([this] { open_points(); });
}

// The generators loaded are those saved, as far as the window can tell. A
// file that cannot be read leaves the diagram as it was, as a cancel does.
void CPlenkoDlg::open_points()
{
  const std::string path = chosen_file(true, "csv", IDS_POINT_FILTER);
  if (!path.empty())
    start_afresh(Start::from_file(path), IDS_PROGRESS_LOADING, IDS_DID_OPEN);
}

void CPlenkoDlg::show_title()
{
  SetDocumentTitle(document.saved_path(), document.changed_since_saved());
}

void CPlenkoDlg::OnFileSavepoints()
{
  save_points_then([] {});
}

// While a step still holds the diagram, the file is written after it, on
// the worker. The name proposed is the file's the generators came from or
// went to last, or else one that says how many they are.
void CPlenkoDlg::save_points_then(std::function<void()> next)
{
  const std::string& last = document.saved_path();
  const std::string proposed =
      last.empty() ? format_resource(IDS_POINTS_FILE_NAME,
                                     {std::to_string(diagram.number_of_vertices())})
                   : last;
  const std::string path = chosen_file(false, "csv", IDS_POINT_FILTER, proposed);
  if (path.empty())
    return;
  if (busy() || diagram.number_of_vertices() > inline_generators) {
    save_beside(path, std::move(next));
    return;
  }
  const Generator_history::State state = document.present();
  if (at_once(*this, path, [this](const std::string& path) { save_points(diagram, path); })) {
    document.mark_saved(state, path);
    show_title();
    next();
  }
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
  if (svg && show_stipples && !ask_dot_radius())
    return;
  if (svg && diagram.number_of_vertices() > inline_generators)
    export_svg_beside(path);
  else
    at_once(*this, path, [this](const std::string& path) { export_picture(path); });
}

// The PNG is the window's own frame, its view included, drawn offscreen by
// the same DrawScene; the window's context is let go for it and bound again
// after. The SVG shows the whole square, or the stipples over the whole
// domain. The name's ending says which.
void CPlenkoDlg::export_picture(const std::string& path)
{
  check_picture_format(path, {Picture_format::png, Picture_format::jpeg, Picture_format::svg});
  if (picture_format(path) == Picture_format::svg && show_stipples) {
    save_stipple_svg(diagram, stipple_radius, svg_side(), path);
    return;
  }
  if (picture_format(path) == Picture_format::svg) {
    save_svg(diagram, shown_layers(), svg_side(), svg_side(), path);
    return;
  }
  CRect client;
  GetClientRect(&client);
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

// The history as the batch mode logs a run: the values the chart plots.
void CPlenkoDlg::OnFileExporthistory()
{
  const std::string path = chosen_file(false, "csv", IDS_HISTORY_FILTER,
                                      LoadString(IDS_HISTORY_FILE_NAME));
  if (!path.empty())
    at_once(*this, path,
            [this](const std::string& path) { save_step_log(document.history.steps, path); });
}

void CPlenkoDlg::OnFileQuit()
{
  close_window();
}

void CPlenkoDlg::save_beside(const std::string& path, std::function<void()> then)
{
  const Generator_history::State state = document.present();
  write_beside(IDS_PROGRESS_SAVING, [this, path] { save_points(diagram, path); },
               [this, state, path, then = std::move(then)] {
                 document.mark_saved(state, path);
                 show_title();
                 then();
               });
}

// The whole square, square, as large as the window shows it fitted: the
// window's own shape would stretch it.
int CPlenkoDlg::svg_side() const
{
  CRect client;
  GetClientRect(&client);
  return std::min(client.Width(), client.Height());
}

// The layers and the size are taken now: the window may change them meanwhile.
void CPlenkoDlg::export_svg_beside(const std::string& path)
{
  const Frame_layers shown = shown_layers();
  const int side = svg_side();
  const bool stipples = show_stipples;
  const Dot_radius radius = stipple_radius;
  write_beside(IDS_PROGRESS_EXPORTING,
               [this, shown, side, path, stipples, radius] {
                 if (stipples)
                   save_stipple_svg(diagram, radius, side, path);
                 else
                   save_svg(diagram, shown, side, side, path);
               },
               [] {});
}

// A file written from the diagram, which the worker holds meanwhile; a file
// that cannot be written is reported when the work ends.
void CPlenkoDlg::write_beside(unsigned int label, std::function<void()> write,
                              std::function<void()> then)
{
  auto error = std::make_shared<std::string>();
  start_work(
      label, true, std::make_shared<Work_progress>(),
      [error, write = std::move(write)](Work_progress&) {
        try {
          write();
        } catch (const File_error& e) {
          *error = e.what();
        }
      },
      [this, error, then = std::move(then)] {
        if (error->empty())
          then();
        else
          AfxMessageBox(*error, MB_ICONEXCLAMATION);
      });
}
