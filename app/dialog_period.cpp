/*
 * Exchanges one height with the edit box whose id the constructor was given, so that two templates
 * share the same limits.
 */
#include "app/dialog_period.h"

#include "app/platform/data_exchange.h"
#include "resources/resource.h"

CDialogPeriod::CDialogPeriod(CWnd* parent)
    : CDialogPeriod(IDD_DIALOG_PERIOD, IDC_EDIT_PERIOD_HEIGHT, parent)
{
}

CDialogPeriod::CDialogPeriod(unsigned int template_id, int edit_id, CWnd* parent)
    : CDialog(template_id, parent), edit_id(edit_id)
{
}

bool CDialogPeriod::OnInitDialog()
{
  CDialog::OnInitDialog();
  GotoDlgCtrl(edit_id);
  // False, as in MFC, says that the focus is already placed.
  return false;
}

void CDialogPeriod::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, edit_id, height);
  DDV_MinMaxDouble(dx, height, Domain::least_height, Domain::greatest_height);
}
