/*
 * Looks a key message up in an accelerator table; the first entry that matches wins.
 */
#include "app/platform/accelerators.h"

#include "app/platform/wnd.h"

bool TranslateAccelerator(CWnd* window, HACCEL table, MSG* message)
{
  if (!window || !table || message->window != window || message->key == 0)
    return false;
  for (const Accelerator_entry& entry : table->entries) {
    // Modifiers must match exactly: an entry for Ctrl+S does not answer Ctrl+Shift+S.
    if (entry.key == message->key && entry.modifiers == message->modifiers) {
      window->SendCommand(entry.command);
      return true;
    }
  }
  return false;
}
