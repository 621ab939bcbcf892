#include "app/plenko_dlg.h"

#include "app/about_dlg.h"
#include "app/platform/menu.h"
#include "resources/resource.h"

#include <cmath>

CPlenkoDlg::CPlenkoDlg(CWnd* parent)
    : CDialog(IDD_PLENKO_DIALOG, parent),
      icon(LoadIcon(IDR_MAINFRAME)),
      convergence_chart(*this,
                        {LoadString(IDS_CHART_TITLE), LoadString(IDS_CHART_ITERATION),
                         LoadString(IDS_CHART_ENERGY), LoadString(IDS_CHART_DISPLACEMENT),
                         LoadString(IDS_CHART_HEXAGONAL)},
                        5 / (18 * std::sqrt(3.0)))
{
  diagram.generate_random(20, true);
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
  return true;
}

void CPlenkoDlg::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
}

// The low four bits of a system command are the desktop's own.
void CPlenkoDlg::OnSysCommand(unsigned int id)
{
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else {
    CDialog::OnSysCommand(id);
  }
}
