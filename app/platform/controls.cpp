/*
 * Makes the Qt widget for one control of a dialog template. build_control works out the rectangle,
 * picks the widget class by the control's kind, then sets geometry and object name in one place
 * for every kind. Push buttons, edit boxes and lists go through helpers that connect a Qt signal
 * to the command callback; the other kinds connect nothing and so send no command.
 */
#include "app/platform/controls.h"

#include "app/platform/icon_painter.h"
#include "app/platform/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The connection outlives this call, so the lambda keeps its own copies of the callback and the
// id, not references to the parameters. The panel, as Qt parent, owns the button and deletes it.
QWidget* build_button(const Control_template& control, QWidget* panel,
                      const std::function<void(unsigned int)>& command)
{
  auto* button = new QPushButton(QString::fromStdString(control.text), panel);
  button->setDefault(control.kind == Control_kind::default_push_button);
  const unsigned int id = control.id;
  QObject::connect(button, &QPushButton::clicked, [command, id] { command(id); });
  return button;
}

QWidget* build_edit(const Control_template& control, QWidget* panel,
                    const std::function<void(unsigned int)>& command)
{
  auto* edit = new QLineEdit(QString::fromStdString(control.text), panel);
  const unsigned int id = control.id;
  QObject::connect(edit, &QLineEdit::editingFinished, [command, id] { command(id); });
  return edit;
}

// Only the user's choice is a command, not the program's own setting of the item.
QWidget* build_list(const Control_template& control, QWidget* panel,
                    const std::function<void(unsigned int)>& command)
{
  auto* list = new QComboBox(panel);
  const unsigned int id = control.id;
  QObject::connect(list, &QComboBox::activated, [command, id] { command(id); });
  return list;
}

QWidget* build_icon(const Control_template& control, const QSize& size, QWidget* panel)
{
  auto* label = new QLabel(panel);
  // The shorter side sets the icon's size so that it fits both ways: a place of 40 by 32 pixels
  // gives an icon of 32.
  label->setPixmap(icon_pixmap(LoadIcon(control.icon), std::min(size.width(), size.height())));
  return label;
}

}  // namespace

QWidget* build_control(const Control_template& control, const Dialog_units& units, QWidget* panel,
                       const std::function<void(unsigned int)>& command)
{
  // Worked out before the switch because an icon needs its size while it is built.
  const QRect place = units.rect(control.x, control.y, control.cx, control.cy);
  QWidget* widget = nullptr;
  switch (control.kind) {
  case Control_kind::push_button:
  case Control_kind::default_push_button: widget = build_button(control, panel, command); break;
  case Control_kind::static_text: {
    auto* label = new QLabel(QString::fromStdString(control.text), panel);
    label->setWordWrap(true);  // a control more than a line high shows long texts whole
    widget = label;
    break;
  }
  case Control_kind::edit_box: widget = build_edit(control, panel, command); break;
  case Control_kind::drop_down_list: widget = build_list(control, panel, command); break;
  case Control_kind::icon: widget = build_icon(control, place.size(), panel); break;
  case Control_kind::radio_button:
    widget = new QRadioButton(QString::fromStdString(control.text), panel);
    break;
  case Control_kind::check_box:
    widget = new QCheckBox(QString::fromStdString(control.text), panel);
    break;
  }
  widget->setGeometry(place);
  // A control with a negative id stays unnamed; id 12 gives the name control_12.
  if (control.id >= 0)
    widget->setObjectName(QStringLiteral("control_%1").arg(control.id));
  return widget;
}
