#ifndef PLENKO_DIALOG_STIPPLES_H
#define PLENKO_DIALOG_STIPPLES_H

#include "app/platform/dialog.h"
#include "diagram/dot_radius.h"

// Asks how an SVG of stipples sizes its dots; the caller sets `radius`
// before opening the dialog and reads it back only when it ends with OK.
class CDialogStipples : public CDialog {
public:
  explicit CDialogStipples(CWnd* parent = nullptr);

  Dot_radius radius = Dot_radius::fixed;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
