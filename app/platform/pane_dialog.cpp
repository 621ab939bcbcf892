/*
 * Docks a dialog in its owner's main window: Create nests the dialog's window in a scroll area and
 * that in a dock widget, then starts the idle updates. The dock belongs to Qt and may go before
 * this object, so the code reaches it through a guarded pointer and tests that first.
 */
#include "app/platform/pane_dialog.h"

#include "app/platform/dialog_window.h"
#include "app/platform/idle_update.h"
#include "app/platform/resources.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Whether the owner would have the command's menu item enabled.
class Enabled_ui : public CCmdUI {
public:
  explicit Enabled_ui(unsigned int id) : CCmdUI(id) {}

  void SetCheck(int) override {}
  void SetText(const std::string&) override {}
  void Enable(bool on) override { enabled = on; }

  // Starts true, so a command whose handler never calls Enable counts as enabled.
  bool enabled = true;
};

}  // namespace

struct CPaneDialog::Pane {
  // Turns null when Qt deletes the dock, which makes the destructor's delete harmless then.
  QPointer<QDockWidget> dock;
};

CPaneDialog::CPaneDialog(unsigned int template_id)
    : CDialog(template_id), pane(std::make_unique<Pane>()), template_id(template_id)
{
}

// The pane's window goes before the dialog it serves: the owner's window
// deletes the dock, and with it the pane, only if it goes first.
CPaneDialog::~CPaneDialog()
{
  delete pane->dock.data();
}

bool CPaneDialog::Create(CWnd* owner_window)
{
  // Everything that can refuse is tested before anything is made, so a false return leaves no
  // half-built pane.
  Dialog_window* frame_window = Dialog_window::of(owner_window);
  const Dialog_template* resource = FindDialogTemplate(template_id);
  if (!frame_window || !frame_window->frame() || !resource)
    return false;
  owner = owner_window;
  auto* dock = new QDockWidget(QString::fromStdString(resource->caption), frame_window->frame());
  dock->setObjectName(QStringLiteral("pane_%1").arg(template_id));
  auto* scroll = new QScrollArea(dock);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* window = new Dialog_window(*this, *resource, scroll);
  scroll->setWidget(window);
  // The pane is as wide as its controls; only its height gives way.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Leaves room for the vertical scroll bar beside the controls, since sideways scrolling is off
  // and anything it covered would be out of reach.
  scroll->setMinimumWidth(window->width() + scroll->verticalScrollBar()->sizeHint().width());
  dock->setWidget(scroll);
  frame_window->frame()->addDockWidget(Qt::RightDockWidgetArea, dock);
  frame_window->fit_docked();
  // Set before OnInitDialog, so that ShowPane and IsPaneVisible already work when called from
  // there.
  pane->dock = dock;
  window->create();
  OnInitDialog();
  // The timer is the dock's child, and the destructor deletes the dock, so no update can reach a
  // dialog that is gone.
  update_when_idle(*dock, [this] { OnIdleUpdate(); });
  return true;
}

void CPaneDialog::ShowPane(bool shown)
{
  if (pane->dock)
    pane->dock->setVisible(shown);
}

bool CPaneDialog::IsPaneVisible() const
{
  // isHidden() is true only of a pane itself hidden, so one whose frame is not on screen yet still
  // counts as visible.
  return pane->dock && !pane->dock->isHidden();
}

void CPaneDialog::OnIdleUpdate() {}

void CPaneDialog::OnOK()
{
  UpdateData(true);
}

void CPaneDialog::OnCancel()
{
  UpdateData(false);
}

void CPaneDialog::EnableLike(int control_id, unsigned int command)
{
  Dialog_window* window = Dialog_window::of(this);
  QWidget* control = window ? window->control(control_id) : nullptr;
  if (!control || !owner)
    return;
  Enabled_ui ui(command);
  // The owner's handler writes its answer into `ui` rather than into a menu item, and the control
  // then copies it.
  Dialog_window::update_command(*owner, ui);
  control->setEnabled(ui.enabled);
}
