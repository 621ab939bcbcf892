#include "app/plenko_dlg.h"

#include "app/file_commands.h"
#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "diagram/memory_budget.h"
#include "diagram/fitted_domain.h"
#include "files/file_error.h"
#include "resources/resource.h"

#include <memory>
#include <new>

// DENSITY
// A picture weighs the cells, darker denser: rho = (1 - luminance)^gamma
// plus a floor, fitted into the domain at its own aspect as the batch mode
// fits it, or filling the rectangle of its aspect. The document keeps the picture it was read from, so that a gamma
// changed in Options weighs it again. Setting or clearing it leaves the
// generators where they are; the relaxation's measures start again.

const Command_entry<CPlenkoDlg> CPlenkoDlg::density_commands[4] = {
    {ID_FILE_OPENDENSITY, &CPlenkoDlg::OnFileOpendensity, nullptr},
    {ID_FILE_CLEARDENSITY, &CPlenkoDlg::OnFileCleardensity, &CPlenkoDlg::OnUpdateFileCleardensity},
    {ID_VIEW_DENSITY, &CPlenkoDlg::OnViewDensity, &CPlenkoDlg::OnUpdateViewDensity},
    {ID_GENERATORS_RANDOM, nullptr, &CPlenkoDlg::OnUpdateGeneratorsRandom},
};

// A picture that cannot be read, or cannot fit, is reported and changes
// nothing.
void CPlenkoDlg::OnFileOpendensity()
{
  const std::string path = choose_file(true, "png", IDS_DENSITY_FILTER);
  if (path.empty())
    return;
  if (size_of(path) > inline_picture_bytes) {
    read_density_beside(path);
    return;
  }
  std::optional<Density_source> read;
  if (at_once(*this, path, [this, &read](const std::string& path) {
        read.emplace(path, document.run.gamma, true);
      }))
    density_opened(std::move(*read));
}

// The picture shows as soon as it weighs the cells, and a picture not of
// the domain's shape is offered the rectangle it fills, since the domain
// around it counts as white and would take stray dots of its own. Then
// the view's pane says what to do next.
void CPlenkoDlg::density_opened(Density_source source)
{
  follow(document.set_density(std::move(source)));
  show_density = true;
  offer_to_fit_domain();
  drawing_hint_revision = diagram.revision();
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::offer_to_fit_domain()
{
  if (document.domain_fits_density())
    return;
  const Density_source& source = *document.density_source();
  const Density& d = *source.weights();
  const Domain fitted = rectangle_fitted_to(d.columns(), d.rows());
  const std::string question =
      format_resource(IDS_FIT_TO_PICTURE, {source.file_name(), std::to_string(d.columns()),
                                           std::to_string(d.rows()), shortest_digits(fitted.height)});
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
    OnDomainFittopicture();
}

// Reading does not touch the diagram, which the window goes on showing; a
// cancel throws the picture away.
void CPlenkoDlg::read_density_beside(const std::string& path)
{
  auto read = std::make_shared<std::optional<Density_source>>();
  auto error = std::make_shared<std::string>();
  auto progress = std::make_shared<Work_progress>();
  start_work(
      IDS_PROGRESS_READING_DENSITY, false, progress,
      [read, error, path, gamma = document.run.gamma](Work_progress&) {
        try {
          read->emplace(path, gamma, true);
        } catch (const File_error& e) {
          *error = e.what();
        } catch (const Not_enough_memory& e) {
          *error = std::string(e.what()) + ".";
        }
      },
      [this, read, error, progress] {
        if (progress->stop_requested())
          return;
        if (error->empty())
          density_opened(std::move(**read));
        else
          AfxMessageBox(*error, MB_ICONEXCLAMATION);
      });
}

void CPlenkoDlg::OnFileCleardensity()
{
  if (document.density_source())
    follow(document.set_density(std::nullopt));
}

// Greyed too while work runs, as what needs the diagram is.
void CPlenkoDlg::OnUpdateFileCleardensity(CCmdUI* ui)
{
  ui->Enable(document.density_source() && !busy());
}

// Only while no work holds the diagram: a gamma set meanwhile waits for it.
void CPlenkoDlg::apply_gamma(double gamma)
{
  BeginWaitCursor();
  try {
    follow(document.set_gamma(gamma));
    EndWaitCursor();
  } catch (const std::bad_alloc&) {
    EndWaitCursor();
    AfxMessageBox(format_resource(IDS_DENSITY_NO_MEMORY,
                                  {document.density_source()->file_name(), shortest_digits(gamma),
                                   shortest_digits(document.run.gamma)}),
                  MB_ICONEXCLAMATION);
  }
}

std::string CPlenkoDlg::density_status() const
{
  const std::optional<Density_source>& source = document.density_source();
  if (!source)
    return {};
  return format_resource(IDS_STATUS_DENSITY,
                         {source->file_name(), shortest_digits(document.run.gamma)});
}

void CPlenkoDlg::OnViewDensity()
{
  if (!document.density_source())
    return;
  show_density = !show_density;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnUpdateViewDensity(CCmdUI* ui)
{
  ui->Enable(document.density_source().has_value());
  ui->SetCheck(density_shown());
}

// The document's record of the density, not the diagram's: work beside
// the window may hold the diagram while the menu opens.
void CPlenkoDlg::OnUpdateGeneratorsRandom(CCmdUI* ui)
{
  ui->SetText(LoadString(document.density_source() ? IDS_RANDOM_BY_DENSITY : IDS_RANDOM));
}
