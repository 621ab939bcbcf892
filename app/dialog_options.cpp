#include "app/dialog_options.h"

#include "app/platform/data_exchange.h"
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
  DDX_Text(dx, IDC_EDIT_GENERATORS, generator_count);
  DDV_MinMaxUInt(dx, generator_count, fewest_generators, most_generators);
  DDX_Text(dx, IDC_EDIT_TOLERANCE, tolerance);
  DDV_MinMaxDouble(dx, tolerance, smallest_tolerance, largest_tolerance);
}
