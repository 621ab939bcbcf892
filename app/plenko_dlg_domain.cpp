#include "app/plenko_dlg.h"

#include "app/dialog_period.h"
#include "app/file_commands.h"
#include "render/cells_by_sides.h"
#include "resources/resource.h"

#include <cmath>

// DOMAIN
// The unit square, a period rectangle 1 wide, a rectangle 1 wide, or the
// polygons of an outline's file; the view follows the diagram's domain,
// whoever set it: these commands, a file, Undo.

const Command_entry<CPlenkoDlg> CPlenkoDlg::domain_commands[10] = {
    {ID_DOMAIN_SQUARE, &CPlenkoDlg::OnDomainSquare, &CPlenkoDlg::OnUpdateDomainSquare},
    {ID_DOMAIN_PERIODIC, &CPlenkoDlg::OnDomainPeriodic, &CPlenkoDlg::OnUpdateDomainPeriodic},
    {ID_DOMAIN_RECTANGLE, &CPlenkoDlg::OnDomainRectangle, &CPlenkoDlg::OnUpdateDomainRectangle},
    {ID_DOMAIN_POLYGON, &CPlenkoDlg::OnDomainPolygon, &CPlenkoDlg::OnUpdateDomainPolygon},
    {ID_FILE_OPENDOMAIN, &CPlenkoDlg::OnDomainPolygon, nullptr},
    {ID_DOMAIN_FITTOPICTURE, &CPlenkoDlg::OnDomainFittopicture,
     &CPlenkoDlg::OnUpdateDomainFittopicture},
    {ID_DOMAIN_HEXAGONALPERIOD, &CPlenkoDlg::OnDomainHexagonalperiod, nullptr},
    {ID_DOMAIN_PERIODHEIGHT, &CPlenkoDlg::OnDomainPeriodheight, nullptr},
    {ID_GENERATORS_HEXAGONAL, &CPlenkoDlg::OnGeneratorsHexagonal, nullptr},
    {ID_VIEW_PERIODICCOPIES, &CPlenkoDlg::OnViewPeriodiccopies,
     &CPlenkoDlg::OnUpdateViewPeriodiccopies},
};

void CPlenkoDlg::follow_domain()
{
  const Domain& domain = diagram.domain();
  const bool periodic = domain.kind == Domain::periodic;
  if (periodic)
    period_height = domain.height;
  view.set_domain(domain.height, periodic && show_periodic_copies);
}

// Generators outside the new domain wrap into it, or onto the rectangle's
// sides; Undo brings back where they were.
void CPlenkoDlg::change_domain(const Domain& domain)
{
  BeginWaitCursor();
  follow(document.set_domain(domain, LoadString(IDS_DID_DOMAIN)));
  EndWaitCursor();
}

void CPlenkoDlg::OnDomainSquare()
{
  change_domain(Domain());
}

void CPlenkoDlg::OnDomainPeriodic()
{
  change_domain({Domain::periodic, period_height});
}

void CPlenkoDlg::OnDomainHexagonalperiod()
{
  period_height = std::sqrt(3.0) / 2;
  change_domain({Domain::periodic, period_height});
}

void CPlenkoDlg::OnDomainPeriodheight()
{
  CDialogPeriod dialog(this);
  dialog.height = period_height;
  if (dialog.DoModal() != IDOK)
    return;
  period_height = dialog.height;
  change_domain({Domain::periodic, period_height});
}

// Asks the height, the present rectangle's by default; a height of 1 is
// the square.
void CPlenkoDlg::OnDomainRectangle()
{
  CDialogPeriod dialog(IDD_DIALOG_RECTANGLE, IDC_EDIT_RECTANGLE_HEIGHT, this);
  dialog.height = diagram.domain().kind == Domain::rectangle ? diagram.domain().height
                                                             : rectangle_height;
  if (dialog.DoModal() != IDOK)
    return;
  rectangle_height = dialog.height;
  change_domain(Domain::rectangle_of(rectangle_height));
}

// A domain file that cannot be read, or whose outline is bad, is reported
// naming the ring and the place, and nothing changes. The view shows the
// whole of a new outline.
void CPlenkoDlg::OnDomainPolygon()
{
  const std::string path = choose_file(true, "geojson", IDS_DOMAIN_FILTER);
  if (path.empty())
    return;
  Document::Change change;
  if (!at_once(*this, path, [&](const std::string& path) {
        change = document.open_domain(path, LoadString(IDS_DID_OPEN_DOMAIN));
      }))
    return;
  follow(change);
  view.fit();
}

void CPlenkoDlg::OnDomainFittopicture()
{
  BeginWaitCursor();
  follow(document.fit_domain_to_density());
  EndWaitCursor();
}

// Greyed too while work runs, as what needs the diagram is.
void CPlenkoDlg::OnUpdateDomainFittopicture(CCmdUI* ui)
{
  ui->Enable(document.density_source() && !busy());
}

// The document's record of the domain: work beside the window may hold the
// diagram while the menu opens.
void CPlenkoDlg::OnUpdateDomainSquare(CCmdUI* ui)
{
  ui->SetRadio(document.run.domain.kind == Domain::square);
}

void CPlenkoDlg::OnUpdateDomainPeriodic(CCmdUI* ui)
{
  ui->SetRadio(document.run.domain.kind == Domain::periodic);
}

void CPlenkoDlg::OnUpdateDomainRectangle(CCmdUI* ui)
{
  ui->SetRadio(document.run.domain.kind == Domain::rectangle);
}

void CPlenkoDlg::OnUpdateDomainPolygon(CCmdUI* ui)
{
  ui->SetRadio(document.run.domain.kind == Domain::polygon);
}

// K x K generators in offset rows, K the largest with K * K within the
// number of generators set in Options.
void CPlenkoDlg::OnGeneratorsHexagonal()
{
  const auto rows = static_cast<std::size_t>(std::sqrt(double(generator_count)));
  start_afresh(Start::hexagonal_rows(rows), IDS_PROGRESS_SEEDING, IDS_DID_HEXAGONAL);
}

void CPlenkoDlg::OnViewPeriodiccopies()
{
  show_periodic_copies = !show_periodic_copies;
  follow_domain();
  InvalidateRect(nullptr, false);
}

// Set in the square too, greyed there: the copies show once the domain is periodic.
void CPlenkoDlg::OnUpdateViewPeriodiccopies(CCmdUI* ui)
{
  ui->SetCheck(show_periodic_copies);
  ui->Enable(diagram.domain().kind == Domain::periodic);
}
