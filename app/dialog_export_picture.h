#ifndef PLENKO_DIALOG_EXPORT_PICTURE_H
#define PLENKO_DIALOG_EXPORT_PICTURE_H

#include "app/platform/dialog.h"

// Asks how large an exported PNG or JPEG is: the domain alone with its
// longer side `side` pixels long, or the view as the window shows it. The
// caller sets the fields before opening the dialog and reads them back
// only when it ends with OK.
class CDialogExportPicture : public CDialog {
public:
  explicit CDialogExportPicture(CWnd* parent = nullptr);

  unsigned int side = 2048;
  bool as_shown = false;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
