#ifndef PLENKO_SIDE_PANEL_H
#define PLENKO_SIDE_PANEL_H

#include "app/platform/pane_dialog.h"
#include "app/run_settings.h"

#include <string>

class CPlenkoDlg;

// The pane beside the view: the settings of the next run, which it reads
// from the main window's document and sets through the main window as the
// Options dialog and the menus do, and the readout, a row for each measure.
// It follows what changes elsewhere while the program idles.
class CSidePanel : public CPaneDialog {
public:
  explicit CSidePanel(CPlenkoDlg& window);

  void show_readout(unsigned int row, const std::string& text);
  // A value typed but not yet applied, for a command of a button or a menu
  // that the user chose with the value in view.
  void apply_typed();

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
  void OnIdleUpdate() override;
  void OnOK() override;

private:
  struct Shown {
    Run_settings settings;
    int method = 0;  // places in the lists of choices
    int domain = 0;
    bool operator==(const Shown& other) const
    {
      return settings == other.settings && method == other.method && domain == other.domain;
    }
  };
  Shown current() const;
  void apply_settings(int edited);
  void choose(int list);
  void show_current();

  CPlenkoDlg& window;
  // What the controls show, only to tell when something else changed it.
  Shown shown;
  bool applying = false;
};

#endif
