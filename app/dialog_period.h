#ifndef PLENKO_DIALOG_PERIOD_H
#define PLENKO_DIALOG_PERIOD_H

#include "app/platform/dialog.h"
#include "diagram/run_description.h"

// Edits the height of the period rectangle; the caller sets `height`
// before opening the dialog and reads it back only when it ends with OK.
class CDialogPeriod : public CDialog {
public:
  explicit CDialogPeriod(CWnd* parent = nullptr);

  double height = 1;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
