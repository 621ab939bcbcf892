#include "app/plenko_dlg.h"

#include "app/dialog_export_picture.h"
#include "app/dialog_export_svg.h"
#include "app/file_commands.h"
#include "app/repeat_paused.h"
#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "files/point_file.h"
#include "files/step_log.h"
#include "picture/picture.h"
#include "resources/resource.h"

#include <chrono>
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
  const std::string path = choose_file(true, "csv", IDS_POINT_FILTER);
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
  const std::string path = choose_file(false, "csv", IDS_POINT_FILTER, proposed);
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

// The kinds of IDS_PICTURE_FILTER, counted from 1.
constexpr int png_kind = 1, svg_kind = 3;


// Lloyd (repeat) takes no step while a file dialog is up: its loop runs
// the repetition's timer, and a step beside the window would hold the
// diagram that the command then reads or changes.
std::string CPlenkoDlg::choose_file(bool open, const char* extension, unsigned int filter,
                                    const std::string& name, int first_kind)
{
  const Repeat_paused paused(*this);
  return chosen_file(open, extension, filter, name, first_kind);
}

// A PNG or JPEG shows the domain alone at the size asked for, with the
// view's layers, or the view as shown; an SVG lies on the paper asked for.
// One of many generators is written beside the window. A PNG is drawn here,
// by the window's own DrawScene, which only this thread may run.
void CPlenkoDlg::OnFileExportpicture()
{
  const std::string path = chosen_file(false, show_stipples ? "svg" : "png", IDS_PICTURE_FILTER,
                                       {}, show_stipples ? svg_kind : png_kind);
  if (path.empty())
    return;
  const Picture_format format = picture_format(path);
  if (format == Picture_format::svg) {
    if (!ask_svg_paper())
      return;
    if (diagram.number_of_vertices() > inline_generators) {
      export_svg_beside(path);
      return;
    }
  } else if (format != Picture_format::unknown && !ask_picture_size()) {
    return;
  }
  at_once(*this, path, [this](const std::string& path) { export_picture(path); });
}

// Before an SVG: false when the user cancelled.
bool CPlenkoDlg::ask_svg_paper()
{
  CDialogExportSvg dialog(this);
  dialog.paper = svg_paper;
  if (dialog.DoModal() != IDOK)
    return false;
  svg_paper = dialog.paper;
  return true;
}

// Before a PNG or JPEG: false when the user cancelled.
bool CPlenkoDlg::ask_picture_size()
{
  CDialogExportPicture dialog(this);
  dialog.side = picture_side;
  dialog.as_shown = picture_as_shown;
  if (dialog.DoModal() != IDOK)
    return false;
  picture_side = dialog.side;
  picture_as_shown = dialog.as_shown;
  return true;
}

// The name's ending says which picture; the SVG shows the stipples over
// the whole domain when they are shown.
void CPlenkoDlg::export_picture(const std::string& path)
{
  check_picture_format(path, {Picture_format::png, Picture_format::jpeg, Picture_format::svg});
  if (picture_format(path) == Picture_format::svg && show_stipples) {
    save_stipple_svg(diagram, svg_paper, path);
    return;
  }
  if (picture_format(path) == Picture_format::svg) {
    save_svg(diagram, shown_layers(), svg_paper, path);
    return;
  }
  if (picture_as_shown) {
    CRect client;
    GetClientRect(&client);
    save_drawn(client.Width(), client.Height(), [this] { DrawScene(); }, path);
    return;
  }
  const Picture_size size = picture_size(diagram.domain(), int(picture_side));
  save_drawn(size.width, size.height, [this, size] { draw_domain_alone(size.width, size.height); },
             path);
}

// Drawn offscreen, the window's context let go for it and bound again after.
void CPlenkoDlg::save_drawn(int width, int height, const std::function<void()>& draw,
                            const std::string& path)
{
  wglMakeCurrent(nullptr, nullptr);
  try {
    save_image(width, height, draw, path);
  } catch (...) {
    if (gl_context)
      wglMakeCurrent(GetDC(), gl_context);
    throw;
  }
  if (gl_context)
    wglMakeCurrent(GetDC(), gl_context);
}

// The frame through a view of the domain alone, without its copies,
// covering the picture exactly (its aspect rounded to whole pixels would
// otherwise leave a margin a pixel wide); the window's own view comes back
// after.
void CPlenkoDlg::draw_domain_alone(int width, int height)
{
  struct Kept {
    CPlenkoDlg& window;
    const View view;
    const bool copies;
    ~Kept()
    {
      window.view = view;
      window.show_periodic_copies = copies;
    }
  } kept{*this, view, show_periodic_copies};
  show_periodic_copies = false;
  view = View();
  view.resize(width, height);
  view.set_stretched(true);
  DrawScene();
}

// The history as the batch mode logs a run: the values the chart plots.
void CPlenkoDlg::OnFileExporthistory()
{
  const std::string path = choose_file(false, "csv", IDS_HISTORY_FILTER,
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
  write_beside(IDS_PROGRESS_SAVING,
               [this, path](Work_progress& progress) { save_points(diagram, path, &progress); },
               [this, state, path, then = std::move(then)] {
                 document.mark_saved(state, path);
                 show_title();
                 then();
               });
}

// The layers and the paper are taken now: the window may change them meanwhile.
void CPlenkoDlg::export_svg_beside(const std::string& path)
{
  const Frame_layers shown = shown_layers();
  const bool stipples = show_stipples;
  const Svg_paper paper = svg_paper;
  write_beside(IDS_PROGRESS_EXPORTING,
               [this, shown, path, stipples, paper](Work_progress&) {
                 if (stipples)
                   save_stipple_svg(diagram, paper, path);
                 else
                   save_svg(diagram, shown, paper, path);
               },
               [] {});
}

// A file written from the diagram, which the worker holds meanwhile; a file
// that cannot be written is reported when the work ends.
void CPlenkoDlg::write_beside(unsigned int label, std::function<void(Work_progress&)> write,
                              std::function<void()> then)
{
  auto error = std::make_shared<std::string>();
  start_work(
      label, true, std::make_shared<Work_progress>(),
      [error, write = std::move(write)](Work_progress& progress) {
        try {
          write(progress);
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
