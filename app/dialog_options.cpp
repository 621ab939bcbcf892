#include "app/dialog_options.h"

#include "app/platform/data_exchange.h"
#include "app/platform/message_box.h"
#include "app/platform/resources.h"
#include "resources/resource.h"

namespace {

// Over-relaxation by 2 or more no longer converges: the range is open above,
// which the range check's closed one cannot say.
void DDV_over_relaxation(CDataExchange* dx, double omega)
{
  if (dx->failed() || !dx->save_and_validate || (1 <= omega && omega < 2))
    return;
  dx->Fail(LoadString(IDS_OMEGA_RANGE), MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace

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
  DDX_Text(dx, IDC_EDIT_OMEGA, omega);
  DDV_over_relaxation(dx, omega);
  DDX_Text(dx, IDC_EDIT_GAMMA, gamma);
  DDV_MinMaxDouble(dx, gamma, Run_description::least_gamma, Run_description::greatest_gamma);
}
