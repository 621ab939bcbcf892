/*
 * Keeps a pane of edit boxes and lists in step with the main window, which holds the values in
 * force. Edits go through DoDataExchange into `shown` and from there to the window; list choices
 * go to it as menu commands. After either, show_current reads the window again, so the controls
 * end on what it accepted. Idle updates compare the window with `shown` to catch changes made
 * elsewhere.
 */
#include "app/side_panel.h"

#include "app/platform/data_exchange.h"
#include "app/platform/item_text.h"
#include "app/plenko_dlg.h"
#include "app/run_choices.h"
#include "resources/resource.h"

#include <iterator>

namespace {

// The place of the first row whose field equals the value, or -1 when no row has it.
template <class Choice, class Value, std::size_t N>
int place_of(const Choice (&choices)[N], Value Choice::*field, Value value)
{
  for (std::size_t k = 0; k < N; ++k)
    if (choices[k].*field == value)
      return int(k);
  return -1;
}

}  // namespace

CSidePanel::CSidePanel(CPlenkoDlg& window) : CPaneDialog(IDD_SIDE_PANEL), window(window) {}

bool CSidePanel::OnInitDialog()
{
  // Rows are added in table order, so a list index is also an index into the choices, as place_of
  // and choose() assume.
  for (const Method_choice& choice : method_choices)
    AddComboString(IDC_COMBO_METHOD, LoadString(choice.name));
  for (const Domain_choice& choice : domain_choices)
    AddComboString(IDC_COMBO_DOMAIN, item_name(GetMenuString(IDR_MENU, choice.command)));
  shown = current();
  return CPaneDialog::OnInitDialog();
}

void CSidePanel::DoDataExchange(CDataExchange* dx)
{
  CPaneDialog::DoDataExchange(dx);
  DDX_generator_count(dx, shown.settings.generator_count);
  DDX_CBIndex(dx, IDC_COMBO_METHOD, shown.method);
  DDX_omega(dx, shown.settings.omega);
  DDX_tolerance(dx, shown.settings.tolerance);
  DDX_gamma(dx, shown.settings.gamma);
  DDX_CBIndex(dx, IDC_COMBO_DOMAIN, shown.domain);
}

CSidePanel::Shown CSidePanel::current() const
{
  return {window.run_settings(),
          place_of(method_choices, &Method_choice::method, window.document.run.method),
          place_of(domain_choices, &Domain_choice::kind, window.document.run.domain.kind)};
}

void CSidePanel::show_current()
{
  shown = current();
  UpdateData(false);
}

void CSidePanel::show_readout(unsigned int row, const std::string& text)
{
  // The readout controls need consecutive ids: row 2 is IDC_READOUT_FIRST + 2.
  SetDlgItemText(int(IDC_READOUT_FIRST + row), text);
}

bool CSidePanel::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
  if (ui)
    return CPaneDialog::OnCmdMsg(id, ui);
  switch (id) {
  case IDC_EDIT_GENERATORS:
  case IDC_EDIT_OMEGA:
  case IDC_EDIT_TOLERANCE:
  case IDC_EDIT_GAMMA: apply_settings(int(id)); return true;
  case IDC_COMBO_METHOD:
  case IDC_COMBO_DOMAIN: choose(int(id)); return true;
  default: return CPaneDialog::OnCmdMsg(id, ui);
  }
}

// A value the checks refuse changes nothing: the field shows the value in
// force again, selected for the user to type over.
void CSidePanel::apply_settings(int edited)
{
  // While a value is being applied, a nested call returns here and OnIdleUpdate leaves the fields
  // alone, so neither overwrites `shown` midway.
  if (applying)
    return;
  applying = true;
  if (UpdateData(true)) {
    window.apply_settings(shown.settings);
    show_current();
  } else {
    // A failed exchange may have changed part of `shown` already, so it is refilled from the
    // window.
    show_current();
    if (edited >= 0)
      GotoDlgCtrl(edited);
  }
  applying = false;
}

void CSidePanel::apply_typed()
{
  for (int edit : {IDC_EDIT_GENERATORS, IDC_EDIT_OMEGA, IDC_EDIT_TOLERANCE, IDC_EDIT_GAMMA})
    if (GetModify(edit))
      return apply_settings(edit);
}

void CSidePanel::OnOK()
{
  // No single field was edited, so -1 leaves the focus where it is after a refusal.
  apply_settings(-1);
}

// A choice is the menu's command: the window does what the menu would.
void CSidePanel::choose(int list)
{
  const int k = GetCurSel(list);
  if (list == IDC_COMBO_METHOD && 0 <= k && k < int(std::size(method_choices)))
    window.SendCommand(method_choices[k].command);
  if (list == IDC_COMBO_DOMAIN && 0 <= k && k < int(std::size(domain_choices)))
    window.SendCommand(domain_choices[k].command);
  // If the command changed nothing, this puts the list back to the choice in force.
  show_current();
}

void CSidePanel::OnIdleUpdate()
{
  if (applying)
    return;
  // Typing alone does not alter `shown`, so a half-typed value stays until the window's own values
  // change.
  if (!(current() == shown))
    show_current();
  EnableLike(IDC_COMBO_DOMAIN, domain_choices[0].command);
  EnableLike(IDC_COMBO_METHOD, method_choices[0].command);
}
