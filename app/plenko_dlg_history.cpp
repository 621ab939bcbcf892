#include "app/plenko_dlg.h"

#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "app/repeat_paused.h"
#include "resources/resource.h"

namespace {

// "Undo Lloyd run", or plain "Undo" for a state no command named.
std::string command_text(unsigned int plain, unsigned int naming, const std::string& what)
{
  return what.empty() ? LoadString(plain) : format_resource(naming, {what});
}

}  // namespace

// UNDO AND REDO
// Each command that changes the generators first hands the history the
// generators it is about to change; Undo and Redo put a kept state back as
// a load would, beside the window when it is large.

void CPlenkoDlg::OnEditUndo()
{
  if (document.can_undo())
    restore_generators(Start::undo);
}

void CPlenkoDlg::OnEditRedo()
{
  if (document.can_redo())
    restore_generators(Start::redo);
}

// Each names the command it takes back or does again.
void CPlenkoDlg::OnUpdateEditUndo(CCmdUI* ui)
{
  const Generator_history& kept = document.undo_history;
  ui->Enable(!busy() && kept.can_undo());
  ui->SetText(command_text(IDS_UNDO, IDS_UNDO_WHAT, kept.can_undo() ? kept.undo_name() : ""));
}

void CPlenkoDlg::OnUpdateEditRedo(CCmdUI* ui)
{
  const Generator_history& kept = document.undo_history;
  ui->Enable(!busy() && kept.can_redo());
  ui->SetText(command_text(IDS_REDO, IDS_REDO_WHAT, kept.can_redo() ? kept.redo_name() : ""));
}


// The history moves only when the kept state takes the place of the
// generators shown, so a cancelled restore leaves both as they were.
void CPlenkoDlg::restore_generators(Start::Kind undo_or_redo)
{
  Start start;
  start.kind = undo_or_redo;
  start_afresh(std::move(start), IDS_PROGRESS_RESTORING, 0);
}

// UNSAVED CHANGES
// Quitting and opening a file ask first when the generators shown are not
// those last saved or loaded; seeding replaces them at once, since Undo
// brings them back.

void CPlenkoDlg::save_changes_then(std::function<void()> next)
{
  const Repeat_paused paused(*this);
  if (!document.changed_since_saved()) {
    next();
    return;
  }
  const int answer = AfxMessageBox(LoadString(IDS_SAVE_CHANGES), MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                                   {LoadString(IDS_SAVE_BUTTON), LoadString(IDS_DISCARD_BUTTON),
                                    LoadString(IDS_CANCEL_BUTTON)});
  if (answer == IDYES)
    save_points_then(std::move(next));
  else if (answer == IDNO)
    next();
}

// The window ends only once nothing is lost; work under way stops first, and
// a step it was taking ends before the generators are written.
void CPlenkoDlg::close_window()
{
  save_changes_then([this] {
    cancel_work();
    EndDialog(IDCANCEL);
  });
}
