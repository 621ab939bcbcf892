#ifndef PLENKO_PLATFORM_DIALOG_H
#define PLENKO_PLATFORM_DIALOG_H

#include "app/platform/command_map.h"
#include "app/platform/wnd.h"

#include <string>

class CDataExchange;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A window built from a dialog template and run modally. DoModal creates
// it (creation, then size notices), runs OnInitDialog, shows it and runs a
// nested loop until EndDialog; meanwhile every other window of the program
// takes no input, but timers keep firing. Enter and Escape, and the buttons
// OK and Cancel, reach OnOK and OnCancel; closing the window is Cancel.
class CDialog : public CWnd {
public:
  explicit CDialog(unsigned int template_id, CWnd* parent = nullptr);

  // The number EndDialog was given, or -1 when the window cannot be created.
  int DoModal();
  void EndDialog(int result);

  // Fills the controls from the fields (false) or reads them back and
  // checks them (true); false when a check failed.
  bool UpdateData(bool save_and_validate = true);

  // Text of edit and static controls; reading takes at most `max_length` characters.
  std::string GetDlgItemText(int id, int max_length = 63) const;
  void SetDlgItemText(int id, const std::string& text);
  // Whether the user changed an edit box's text since the program last set it.
  bool GetModify(int id) const;
  // Whether a radio button is checked; checking one unchecks the others.
  bool IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, bool checked);
  // The static text just before the control in the template: the name the
  // user knows the field by. Empty when none stands there.
  std::string GetDlgItemLabel(int id) const;
  // The title names the file the window shows, by its name, beside the
  // template's caption, and marks unsaved changes as the desktop does.
  void SetDocumentTitle(const std::string& path, bool modified);
  // The items of a drop-down list, and the place of the chosen one (-1: none).
  void AddComboString(int id, const std::string& text);
  int GetCurSel(int id) const;
  void SetCurSel(int id, int index);
  // Gives the control the keyboard focus; an edit box's text is selected,
  // so what the user types replaces it.
  void GotoDlgCtrl(int id);

protected:
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange* dx);
  virtual void OnOK();
  virtual void OnCancel();
  bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
  static const Command_entry<CDialog> commands[2];

  const unsigned int template_id;
  CWnd* const parent;
};

#endif
