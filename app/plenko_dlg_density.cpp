#include "app/plenko_dlg.h"

#include "app/file_commands.h"
#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "files/file_error.h"
#include "resources/resource.h"

#include <memory>
#include <new>

// DENSITY
// A picture weighs the cells, darker denser: rho = (1 - luminance)^gamma
// plus a floor, fitted into the domain at its own aspect as the batch mode
// fits it. The window keeps the picture it was read from, so that a gamma
// changed in Options weighs it again. Setting or clearing it leaves the
// generators where they are; the relaxation's measures start again.

const Command_entry<CPlenkoDlg> CPlenkoDlg::density_commands[4] = {
    {ID_FILE_OPENDENSITY, &CPlenkoDlg::OnFileOpendensity, nullptr},
    {ID_FILE_CLEARDENSITY, &CPlenkoDlg::OnFileCleardensity, &CPlenkoDlg::OnUpdateFileCleardensity},
    {ID_VIEW_DENSITY, &CPlenkoDlg::OnViewDensity, &CPlenkoDlg::OnUpdateViewDensity},
    {ID_GENERATORS_RANDOM, nullptr, &CPlenkoDlg::OnUpdateGeneratorsRandom},
};

// A picture that cannot be read is reported and changes nothing.
void CPlenkoDlg::OnFileOpendensity()
{
  const std::string path = chosen_file(true, "png", IDS_DENSITY_FILTER);
  if (path.empty())
    return;
  if (size_of(path) > inline_picture_bytes) {
    read_density_beside(path);
    return;
  }
  at_once(*this, path,
          [this](const std::string& path) { use_density(Opened_density(path, run.gamma)); });
}

// Reading does not touch the diagram, which the window goes on showing; a
// cancel throws the picture away.
void CPlenkoDlg::read_density_beside(const std::string& path)
{
  auto read = std::make_shared<std::optional<Opened_density>>();
  auto error = std::make_shared<std::string>();
  auto progress = std::make_shared<Work_progress>();
  start_work(
      IDS_PROGRESS_READING_DENSITY, false, progress,
      [read, error, path, gamma = run.gamma](Work_progress&) {
        try {
          read->emplace(path, gamma);
        } catch (const File_error& e) {
          *error = e.what();
        }
      },
      [this, read, error, progress] {
        if (progress->stop_requested())
          return;
        if (error->empty())
          use_density(std::move(*read));
        else
          AfxMessageBox(*error, MB_ICONEXCLAMATION);
      });
}

void CPlenkoDlg::OnFileCleardensity()
{
  if (opened_density)
    use_density(std::nullopt);
}

// Greyed too while work runs, as what needs the diagram is.
void CPlenkoDlg::OnUpdateFileCleardensity(CCmdUI* ui)
{
  ui->Enable(opened_density && !busy());
}

void CPlenkoDlg::use_density(std::optional<Opened_density> density)
{
  opened_density = std::move(density);
  diagram.set_density(opened_density ? opened_density->weights() : nullptr);
  run.density_image = opened_density ? opened_density->path() : std::string();
  InvalidateRect(nullptr, false);
}

// Once no work holds the diagram: a gamma set meanwhile waits for it.
void CPlenkoDlg::follow_gamma()
{
  if (!opened_density || opened_density->gamma() == run.gamma || busy())
    return;
  BeginWaitCursor();
  try {
    opened_density->reweigh(run.gamma);
    diagram.set_density(opened_density->weights());
    EndWaitCursor();
  } catch (const std::bad_alloc&) {
    EndWaitCursor();
    AfxMessageBox(format_resource(IDS_DENSITY_NO_MEMORY,
                                  {opened_density->file_name(), shortest_digits(run.gamma),
                                   shortest_digits(opened_density->gamma())}),
                  MB_ICONEXCLAMATION);
    run.gamma = opened_density->gamma();
  }
  InvalidateRect(nullptr, false);
}

std::string CPlenkoDlg::density_status() const
{
  if (!opened_density)
    return {};
  return format_resource(IDS_STATUS_DENSITY,
                         {opened_density->file_name(), shortest_digits(opened_density->gamma())});
}

void CPlenkoDlg::OnViewDensity()
{
  if (!opened_density)
    return;
  show_density = !show_density;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnUpdateViewDensity(CCmdUI* ui)
{
  ui->Enable(opened_density.has_value());
  ui->SetCheck(density_shown());
}

// The window's own record of the density, not the diagram's: work beside
// the window may hold the diagram while the menu opens.
void CPlenkoDlg::OnUpdateGeneratorsRandom(CCmdUI* ui)
{
  ui->SetText(LoadString(opened_density ? IDS_RANDOM_BY_DENSITY : IDS_RANDOM));
}
