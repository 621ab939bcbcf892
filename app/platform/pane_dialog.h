#ifndef PLENKO_PLATFORM_PANE_DIALOG_H
#define PLENKO_PLATFORM_PANE_DIALOG_H

#include "app/platform/dialog.h"

#include <memory>
#include <string>

// A dialog that lives in a pane beside its owner's client area, from a
// child template: open as long as its owner's window, which the user can
// hide, move to another side or float, and which scrolls when the window
// is too small for it. Its controls' commands reach OnCmdMsg; Enter reaches
// OnOK and Escape OnCancel, which read the controls back and fill them
// again.
class CPaneDialog : public CDialog {
public:
  explicit CPaneDialog(unsigned int template_id);
  ~CPaneDialog() override;

  // False when the owner has no window to dock in or the template is missing.
  bool Create(CWnd* owner);
  void ShowPane(bool shown);
  bool IsPaneVisible() const;

protected:
  // While the program idles, so that the controls can follow what
  // changed elsewhere.
  virtual void OnIdleUpdate();
  void OnOK() override;
  void OnCancel() override;
  // Enables the control as the owner's update handler of `command`
  // enables that command's menu item.
  void EnableLike(int control_id, unsigned int command);

  CWnd* owner = nullptr;

private:
  struct Pane;
  std::unique_ptr<Pane> pane;
  const unsigned int template_id;
};

#endif
