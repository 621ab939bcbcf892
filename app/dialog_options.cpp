#include "app/dialog_options.h"

#include "resources/resource.h"

CDialogOptions::CDialogOptions(CWnd* parent) : CDialog(IDD_DIALOG_OPTIONS, parent) {}

// The user opens the dialog to type a count: the field has the focus and
// its text is selected.
bool CDialogOptions::OnInitDialog()
{
  CDialog::OnInitDialog();
  GotoDlgCtrl(IDC_EDIT_GENERATORS);
  return false;
}

void CDialogOptions::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_generator_count(dx, settings.generator_count);
  DDX_tolerance(dx, settings.tolerance);
  DDX_omega(dx, settings.omega);
  DDX_gamma(dx, settings.gamma);
}
