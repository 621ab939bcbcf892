#include "app/plenko_dlg.h"

#include "resources/resource.h"

// STIPPLES
// The generators as black dots on white, as a stippled picture shows
// them; its SVG holds the dots in the order a pen plotter had best draw
// them.

const Command_entry<CPlenkoDlg> CPlenkoDlg::stipple_commands[1] = {
    {ID_VIEW_STIPPLES, &CPlenkoDlg::OnViewStipples, &CPlenkoDlg::OnUpdateViewStipples},
};

void CPlenkoDlg::OnViewStipples()
{
  show_stipples = !show_stipples;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnUpdateViewStipples(CCmdUI* ui)
{
  ui->SetCheck(show_stipples);
}
