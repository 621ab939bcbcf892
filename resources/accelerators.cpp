/*
 * Binds keys to command identifiers in a single table. The modifiers belong to each entry, so one
 * letter can serve twice: L alone runs one Lloyd step, Ctrl+L the repeat.
 */
#include "resources/resource.h"
#include "resources/tables.h"

std::vector<Accelerator_table> accelerator_tables()
{
  // The menu captions and the shortcut help spell these keys out as text, so a changed binding
  // needs both changed by hand.
  const Accelerator_table main_keys{
      IDR_ACCELERATOR,
      {
          {'G', 0, ID_GENERATORS_ONAGRID},
          {'R', 0, ID_GENERATORS_RANDOM},
          {'L', 0, ID_ALGORITHMS_LLOYD},
          {'L', key_modifier::control, ID_ALGORITHMS_LLOYDREPEAT},
          {'C', 0, ID_VIEW_CENTROIDS},
          {'D', 0, ID_VIEW_DELAUNAYEDGES},
          {'V', 0, ID_VIEW_VORONOIEDGES},
          {'O', 0, ID_EDIT_OPTIONS},
          {'U', 0, ID_ALGORITHMS_LLOYDUNTILCONVERGED},
          {'O', key_modifier::control, ID_FILE_OPENPOINTS},
          {'S', key_modifier::control, ID_FILE_SAVEPOINTS},
          {'E', key_modifier::control, ID_FILE_EXPORTPICTURE},
          {'Q', key_modifier::control, ID_FILE_QUIT},
          {'Z', key_modifier::control, ID_EDIT_UNDO},
          {'Z', key_modifier::control | key_modifier::shift, ID_EDIT_REDO},
          {VK_HOME, 0, ID_VIEW_FIT},
          {VK_LEFT, 0, ID_VIEW_PANLEFT},
          {VK_RIGHT, 0, ID_VIEW_PANRIGHT},
          {VK_UP, 0, ID_VIEW_PANUP},
          {VK_DOWN, 0, ID_VIEW_PANDOWN},
      }};
  return {main_keys};
}
