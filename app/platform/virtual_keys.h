#ifndef PLENKO_PLATFORM_VIRTUAL_KEYS_H
#define PLENKO_PLATFORM_VIRTUAL_KEYS_H

#include "app/platform/resource_types.h"

#include <QKeySequence>

// Virtual keys and their modifiers as Qt names them, both ways: the keys
// the accelerator table matches are the keys the menus show beside their items.

// 0 for a key the tables cannot hold.
unsigned int virtual_key(int qt_key);
unsigned int key_modifiers(Qt::KeyboardModifiers modifiers);
QKeySequence key_sequence(const Accelerator_entry& entry);

// The key of `command` in `table` as Qt writes it everywhere ("Ctrl+L");
// empty when the table has none or there is no table.
QString key_text(const Accelerator_table* table, unsigned int command);

#endif
