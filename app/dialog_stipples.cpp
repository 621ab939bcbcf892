#include "app/dialog_stipples.h"

#include "app/platform/data_exchange.h"
#include "resources/resource.h"

CDialogStipples::CDialogStipples(CWnd* parent) : CDialog(IDD_DIALOG_STIPPLES, parent) {}

// The radio buttons stand in the order of Dot_radius's values.
void CDialogStipples::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  int choice = int(radius);
  DDX_Radio(dx, IDC_RADIO_FIXED_RADIUS, 2, choice);
  if (dx->save_and_validate && choice >= 0)
    radius = Dot_radius(choice);
}
