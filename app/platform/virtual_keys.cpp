/*
 * Translates keys and modifiers between the program's codes and Qt's. Two tables are read in both
 * directions, so a row added to one serves both ways. Letters and digits need no row, as their
 * numbers are the same on both sides. key_text() uses key_sequence() to write out a command's key.
 */
#include "app/platform/virtual_keys.h"

namespace {

const struct {
  unsigned int virtual_key;
  Qt::Key qt_key;
} named_keys[] = {
    {VK_HOME, Qt::Key_Home}, {VK_LEFT, Qt::Key_Left}, {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right}, {VK_DOWN, Qt::Key_Down},
};

const struct {
  unsigned int ours;
  Qt::KeyboardModifier qt;
} modifiers_named[] = {
    {key_modifier::shift, Qt::ShiftModifier},
    {key_modifier::control, Qt::ControlModifier},
    {key_modifier::alt, Qt::AltModifier},
};

// Qt numbers letters and digits by their upper-case characters already.
bool letter_or_digit(unsigned int key)
{
  return ('A' <= key && key <= 'Z') || ('0' <= key && key <= '9');
}

}  // namespace

unsigned int virtual_key(int qt_key)
{
  // Only upper-case letters pass: 65 for 'A' comes back as 65, while 97 for 'a' matches nothing
  // and gives 0.
  if (qt_key > 0 && letter_or_digit(unsigned(qt_key)))
    return unsigned(qt_key);
  for (const auto& named : named_keys) {
    if (named.qt_key == qt_key)
      return named.virtual_key;
  }
  return 0;
}

unsigned int key_modifiers(Qt::KeyboardModifiers modifiers)
{
  unsigned int held = 0;
  for (const auto& modifier : modifiers_named) {
    // Modifiers without a row, such as Meta, are dropped.
    if (modifiers & modifier.qt)
      held |= modifier.ours;
  }
  return held;
}

// The named keys are looked up last, so a match there would replace a letter or digit. An entry
// whose key is in neither group gives an empty sequence, even if it has modifiers.
QKeySequence key_sequence(const Accelerator_entry& entry)
{
  Qt::KeyboardModifiers modifiers;
  for (const auto& modifier : modifiers_named) {
    if (entry.modifiers & modifier.ours)
      modifiers |= modifier.qt;
  }
  int key = letter_or_digit(entry.key) ? int(entry.key) : 0;
  for (const auto& named : named_keys) {
    if (named.virtual_key == entry.key)
      key = named.qt_key;
  }
  // For example, key 'L' with the control bit becomes Ctrl+L.
  return key == 0 ? QKeySequence() : QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

// The first entry of the command is the one shown, as a table lists its
// main key first.
QString key_text(const Accelerator_table* table, unsigned int command)
{
  if (!table)
    return {};
  for (const Accelerator_entry& entry : table->entries) {
    if (entry.command == command)
      return key_sequence(entry).toString(QKeySequence::PortableText);
  }
  return {};
}
