/*
 * Runs a template dialog modally and gives its code access to the controls by id. The
 * Dialog_window lives on DoModal's stack, and the other methods look it up through
 * Dialog_window::of each time; when that or the control gives null, reads return an empty or
 * default value and writes do nothing. Data flows through UpdateData: OnInitDialog fills the
 * controls, and OnOK reads them back before it ends the loop.
 */
#include "app/platform/dialog.h"

#include "app/platform/data_exchange.h"
#include "app/platform/dialog_window.h"
#include "app/platform/win_app.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// A call through a pointer to a virtual member still reaches a derived class's OnOK or OnCancel.
// The rows have no update member, so update requests for these ids pass on to CWnd.
const Command_entry<CDialog> CDialog::commands[2] = {
    {IDOK, &CDialog::OnOK, nullptr},
    {IDCANCEL, &CDialog::OnCancel, nullptr},
};

CDialog::CDialog(unsigned int template_id, CWnd* parent) : template_id(template_id), parent(parent)
{
}

// The order matters: the controls must exist before OnInitDialog fills them, and that must be done
// before the loop runs. If create fails, both are skipped and -1 is returned, but destroy is
// called either way.
int CDialog::DoModal()
{
  const Dialog_template* resource = FindDialogTemplate(template_id);
  if (!resource)
    return -1;
  // Without a parent, a dialog belongs to the main window, if it is not that itself.
  CWnd* owner = parent;
  if (!owner && AfxGetApp() && AfxGetApp()->main_window != this)
    owner = AfxGetApp()->main_window;

  Dialog_window window(*this, *resource, Dialog_window::of(owner));
  int result = -1;
  if (window.create()) {
    OnInitDialog();
    result = window.run();
  }
  window.destroy();
  return result;
}

// Reads the template, not the live widgets, so a label changed by SetDlgItemText still gives its
// original text. The search starts at 1 because the first control has none before it.
std::string CDialog::GetDlgItemLabel(int id) const
{
  const Dialog_template* resource = FindDialogTemplate(template_id);
  if (!resource)
    return {};
  const std::vector<Control_template>& controls = resource->controls;
  for (std::size_t k = 1; k < controls.size(); ++k) {
    if (controls[k].id == id && controls[k - 1].kind == Control_kind::static_text)
      return controls[k - 1].text;
  }
  return {};
}

void CDialog::SetDocumentTitle(const std::string& path, bool modified)
{
  Dialog_window* window = Dialog_window::of(this);
  const Dialog_template* resource = FindDialogTemplate(template_id);
  if (!window || !resource)
    return;
  const QString caption = QString::fromStdString(resource->caption);
  // Only the last part of the path is used: "/data/run.txt" with the caption "Demo" gives
  // "run.txt[*] — Demo". An empty path leaves the caption alone.
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  // Qt shows "[*]" as the desktop's mark of unsaved changes, or not at all.
  window->setWindowTitle(name.isEmpty() ? caption + QStringLiteral("[*]")
                                        : name + QStringLiteral("[*] — ") + caption);
  // Comes after the title, because Qt expects the "[*]" to be there when the modified state is
  // set.
  window->setWindowModified(modified);
}

void CDialog::EndDialog(int result)
{
  if (Dialog_window* window = Dialog_window::of(this))
    window->end(result);
}

bool CDialog::UpdateData(bool save_and_validate)
{
  CDataExchange dx(*this, save_and_validate);
  DoDataExchange(&dx);
  // The control is selected only after DoDataExchange has returned, when last_control is final.
  if (dx.failed()) {
    if (Dialog_window* window = Dialog_window::of(this))
      window->select_control(dx.last_control);
  }
  return !dx.failed();
}

void CDialog::GotoDlgCtrl(int id)
{
  if (Dialog_window* window = Dialog_window::of(this))
    window->select_control(id);
}

std::string CDialog::GetDlgItemText(int id, int max_length) const
{
  Dialog_window* window = Dialog_window::of(const_cast<CDialog*>(this));
  QWidget* control = window ? window->control(id) : nullptr;
  QString text;
  if (auto* edit = dynamic_cast<QLineEdit*>(control))
    text = edit->text();
  else if (auto* label = dynamic_cast<QLabel*>(control))
    text = label->text();
  // The limit counts QString's UTF-16 units, while the result is UTF-8 and can have more bytes
  // than that.
  return text.left(max_length).toStdString();
}

// QLineEdit's setText also clears the modified flag, which is what makes GetModify report only the
// user's edits since then.
void CDialog::SetDlgItemText(int id, const std::string& text)
{
  Dialog_window* window = Dialog_window::of(this);
  QWidget* control = window ? window->control(id) : nullptr;
  if (auto* edit = dynamic_cast<QLineEdit*>(control))
    edit->setText(QString::fromStdString(text));
  else if (auto* label = dynamic_cast<QLabel*>(control))
    label->setText(QString::fromStdString(text));
}

bool CDialog::GetModify(int id) const
{
  Dialog_window* window = Dialog_window::of(const_cast<CDialog*>(this));
  auto* edit = dynamic_cast<QLineEdit*>(window ? window->control(id) : nullptr);
  return edit && edit->isModified();
}

// Works for radio buttons and check boxes alike; a push button that is not checkable reads as
// false.
bool CDialog::IsDlgButtonChecked(int id) const
{
  Dialog_window* window = Dialog_window::of(const_cast<CDialog*>(this));
  auto* button = dynamic_cast<QAbstractButton*>(window ? window->control(id) : nullptr);
  return button && button->isChecked();
}

void CDialog::CheckDlgButton(int id, bool checked)
{
  Dialog_window* window = Dialog_window::of(this);
  if (auto* button = dynamic_cast<QAbstractButton*>(window ? window->control(id) : nullptr))
    button->setChecked(checked);
}

// Qt makes the first item added to an empty list the current one, so GetCurSel gives 0 from then
// on unless another choice is set.
void CDialog::AddComboString(int id, const std::string& text)
{
  Dialog_window* window = Dialog_window::of(this);
  if (auto* list = dynamic_cast<QComboBox*>(window ? window->control(id) : nullptr))
    list->addItem(QString::fromStdString(text));
}

int CDialog::GetCurSel(int id) const
{
  Dialog_window* window = Dialog_window::of(const_cast<CDialog*>(this));
  auto* list = dynamic_cast<QComboBox*>(window ? window->control(id) : nullptr);
  return list ? list->currentIndex() : -1;
}

void CDialog::SetCurSel(int id, int index)
{
  Dialog_window* window = Dialog_window::of(this);
  if (auto* list = dynamic_cast<QComboBox*>(window ? window->control(id) : nullptr))
    list->setCurrentIndex(index);
}

// An override that fills drop-down lists must add their items before it calls this, since the
// fields' indexes are applied here.
bool CDialog::OnInitDialog()
{
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// When a check fails the dialog stays open, with the refused control selected by UpdateData.
void CDialog::OnOK()
{
  if (UpdateData(true))
    EndDialog(IDOK);
}

// Ends without reading the controls, so unfinished or invalid input does not hold the user back.
void CDialog::OnCancel()
{
  EndDialog(IDCANCEL);
}

// The dialog's own table comes first, and CWnd is asked only when no row there has a member for
// the request.
bool CDialog::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
  return dispatch_command(*this, commands, id, ui) || CWnd::OnCmdMsg(id, ui);
}
