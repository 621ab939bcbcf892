#ifndef PLENKO_DIALOG_OPTIONS_H
#define PLENKO_DIALOG_OPTIONS_H

#include "app/platform/dialog.h"
#include "app/run_settings.h"

// Edits the number of generators that the seeding commands produce, the
// tolerance of a run until converged, the over-relaxation of Lloyd steps
// and the gamma that weighs a density. The caller sets the settings before opening the dialog and reads
// them back only when the dialog ends with OK.
class CDialogOptions : public CDialog {
public:
  explicit CDialogOptions(CWnd* parent = nullptr);

  Run_settings settings;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
