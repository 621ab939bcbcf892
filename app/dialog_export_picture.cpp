/*
 * Moves the size of an exported picture between the dialog's fields and its controls, in the
 * direction that save_and_validate sets.
 */
#include "app/dialog_export_picture.h"

#include "app/platform/data_exchange.h"
#include "picture/picture.h"
#include "resources/resource.h"

CDialogExportPicture::CDialogExportPicture(CWnd* parent)
    : CDialog(IDD_DIALOG_EXPORT_PICTURE, parent)
{
}

// The side is checked only when it is what the picture takes.
void CDialogExportPicture::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  int choice = as_shown ? 1 : 0;
  DDX_Radio(dx, IDC_RADIO_PICTURE_SIDE, 2, choice);
  DDX_Text(dx, IDC_EDIT_PICTURE_SIDE, side);
  if (choice == 0)
    DDV_MinMaxUInt(dx, side, 1, largest_picture_side);
  // Taken over only after the checks passed, so a refused side leaves as_shown as it was.
  if (dx->save_and_validate && !dx->failed())
    as_shown = choice == 1;
}
