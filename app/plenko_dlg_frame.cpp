#include "app/plenko_dlg.h"

#include "resources/resource.h"

// THE FRAME AROUND THE VIEW
// The tool bar's buttons are the menus' commands; the side panel edits the
// run's settings and shows the readout. Either can be hidden, leaving the
// view their room; Stop is Escape's, for a mouse.

const Command_entry<CPlenkoDlg> CPlenkoDlg::frame_commands[3] = {
    {ID_ALGORITHMS_STOP, &CPlenkoDlg::OnAlgorithmsStop, &CPlenkoDlg::OnUpdateAlgorithmsStop},
    {ID_VIEW_SIDEPANEL, &CPlenkoDlg::OnViewSidepanel, &CPlenkoDlg::OnUpdateViewSidepanel},
    {ID_VIEW_TOOLBAR, &CPlenkoDlg::OnViewToolbar, &CPlenkoDlg::OnUpdateViewToolbar},
};

void CPlenkoDlg::OnAlgorithmsStop()
{
  cancel_work();
}

void CPlenkoDlg::OnUpdateAlgorithmsStop(CCmdUI* ui)
{
  ui->Enable(busy() || lloyd_repeat);
}

void CPlenkoDlg::OnViewSidepanel()
{
  side_panel.ShowPane(!side_panel.IsPaneVisible());
}

void CPlenkoDlg::OnUpdateViewSidepanel(CCmdUI* ui)
{
  ui->SetCheck(side_panel.IsPaneVisible());
}

void CPlenkoDlg::OnViewToolbar()
{
  tool_bar.ShowWindow(!tool_bar.IsWindowVisible());
}

void CPlenkoDlg::OnUpdateViewToolbar(CCmdUI* ui)
{
  ui->SetCheck(tool_bar.IsWindowVisible());
}
