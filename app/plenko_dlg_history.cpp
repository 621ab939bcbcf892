#include "app/plenko_dlg.h"

#include "app/platform/message_box.h"
#include "resources/resource.h"

// UNDO AND REDO
// Each command that changes the generators first hands the history the
// generators it is about to change; Undo and Redo put a kept state back as
// a load would, beside the window when it is large.

void CPlenkoDlg::remember_generators()
{
  generator_history.record(diagram.points_begin(), diagram.points_end(), diagram.domain());
}

void CPlenkoDlg::OnEditUndo()
{
  if (generator_history.can_undo())
    restore_generators(true);
}

void CPlenkoDlg::OnEditRedo()
{
  if (generator_history.can_redo())
    restore_generators(false);
}

void CPlenkoDlg::OnUpdateEditUndo(CCmdUI* ui)
{
  ui->Enable(!busy() && generator_history.can_undo());
}

void CPlenkoDlg::OnUpdateEditRedo(CCmdUI* ui)
{
  ui->Enable(!busy() && generator_history.can_redo());
}

// The history moves only when the kept state takes the place of the
// generators shown, so a cancelled restore leaves both as they were.
void CPlenkoDlg::restore_generators(bool undo)
{
  std::vector<Diagram::Point> points =
      undo ? generator_history.undo_points() : generator_history.redo_points();
  const Domain domain = undo ? generator_history.undo_domain() : generator_history.redo_domain();
  auto step = [this, undo] {
    if (undo)
      generator_history.undo(diagram.points_begin(), diagram.points_end(), diagram.domain());
    else
      generator_history.redo(diagram.points_begin(), diagram.points_end(), diagram.domain());
  };
  if (points.size() > inline_work) {
    seed_beside(std::move(points), 0, {}, IDS_PROGRESS_RESTORING,
                [this, step] {
                  step();
                  origin.forget();
                },
                domain);
    return;
  }
  require_memory_for(points.size());
  BeginWaitCursor();
  step();
  replace_generators(points, domain);
  EndWaitCursor();
}

// UNSAVED CHANGES
// Quitting and opening a file ask first when the generators shown are not
// those last saved or loaded; seeding replaces them at once, as it always
// did, since Undo brings them back.

void CPlenkoDlg::save_changes_then(std::function<void()> next)
{
  if (!saved_generators.changed(generator_history.present())) {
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
