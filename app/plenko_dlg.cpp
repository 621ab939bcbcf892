#include "app/plenko_dlg.h"

#include "app/dialog_options.h"
#include "app/run_settings.h"
#include "app/platform/menu.h"
#include "resources/resource.h"

#include <algorithm>

// The document's random source starts from the clock, until the command
// line's opening fixes its seed; Undo keeps its states within a quarter of
// the machine's memory.
CPlenkoDlg::CPlenkoDlg(CWnd* parent)
    : CDialog(IDD_PLENKO_DIALOG, parent),
      document(Random_source::started_from(Random_source::clock_seed()), physical_memory_bytes() / 4),
      diagram(document.diagram),
      icon(LoadIcon(IDR_MAINFRAME)),
      convergence_chart(*this, {LoadString(IDS_CHART_TITLE),
                                LoadString(IDS_CHART_ITERATION),
                                LoadString(IDS_CHART_ENERGY),
                                LoadString(IDS_CHART_SPACINGS),
                                {LoadString(IDS_CHART_DISPLACEMENT), LoadString(IDS_CHART_GRADIENT)}}),
      spectrum_window(*this, LoadString(IDS_SPECTRUM_TITLE), "spectrum_window")
{
  document.start(Start::random_generators(20));
  document.begin_history();
}

// The seeding commands go on producing as many generators as the command
// line's seeding, grid or lattice made, as far as Options allows.
void CPlenkoDlg::open(Opening& opening)
{
  follow(take_opening(document, opening));
  if (opening.start.kind != Start::file)
    generator_count = std::uint32_t(std::clamp<std::size_t>(diagram.number_of_vertices(),
                                                           Run_settings::fewest_generators,
                                                           Run_settings::most_generators));
}

bool CPlenkoDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  if (CMenu* system_menu = GetSystemMenu()) {
    const std::string about = LoadString(IDS_ABOUTBOX);
    if (!about.empty()) {
      system_menu->AppendMenu(MF_SEPARATOR);
      system_menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
  }
  SetIcon(icon, true);
  SetIcon(icon, false);
  tool_bar.Create(this, IDR_TOOLBAR);
  side_panel.Create(this);
  return true;
}

void CPlenkoDlg::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
}

// Enter and Escape reach a dialog as OK and Cancel. Here a stray key would
// throw away the diagram and every step of relaxation that made it, so only
// closing the window (close box, Alt+F4, the window menu) ends the program.
// Escape, like the Cancel button beside the progress, stops work under way.
void CPlenkoDlg::OnOK() {}

void CPlenkoDlg::OnCancel()
{
  cancel_work();
}

// The low four bits of a system command are the desktop's own.
void CPlenkoDlg::OnSysCommand(unsigned int id)
{
  switch (id & 0xFFF0) {
  case IDM_ABOUTBOX: OnHelpAbout(); break;
  case SC_CLOSE: close_window(); break;
  default: CDialog::OnSysCommand(id); break;
  }
}
