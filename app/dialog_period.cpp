/*
 * Moves the period height between its edit field and `height`, refusing values outside the limits
 * of Domain.
 */
#include "app/dialog_period.h"

#include "app/platform/data_exchange.h"
#include "resources/resource.h"

CDialogPeriod::CDialogPeriod(CWnd* parent) : CDialog(IDD_DIALOG_PERIOD, parent) {}

bool CDialogPeriod::OnInitDialog()
{
  CDialog::OnInitDialog();
  GotoDlgCtrl(IDC_EDIT_PERIOD_HEIGHT);
  // False keeps the focus just set; true would let the dialog choose it.
  return false;
}

void CDialogPeriod::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_EDIT_PERIOD_HEIGHT, height);
  // Follows the transfer, so that it checks the value just typed.
  DDV_MinMaxDouble(dx, height, Domain::least_height, Domain::greatest_height);
}
