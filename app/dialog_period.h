#ifndef PLENKO_DIALOG_PERIOD_H
#define PLENKO_DIALOG_PERIOD_H

#include "app/platform/dialog.h"
#include "diagram/run_description.h"

// Edits the height of a domain 1 wide, in the template's edit box: the
// period rectangle's by default, or the bounded rectangle's in a template
// of its own. The caller sets `height` before opening the dialog and reads
// it back only when it ends with OK.
class CDialogPeriod : public CDialog {
public:
  explicit CDialogPeriod(CWnd* parent = nullptr);
  CDialogPeriod(unsigned int template_id, int edit_id, CWnd* parent);

  double height = 1;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

private:
  const int edit_id;
};

#endif
