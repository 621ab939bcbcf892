#ifndef PLENKO_DOCUMENT_SAVED_STATE_H
#define PLENKO_DOCUMENT_SAVED_STATE_H

#include "document/generator_history.h"

// Whether the generators shown are those last saved or loaded: Undo back to
// them makes them unchanged again.
class Saved_state {
public:
  void mark(Generator_history::State state) { saved = state; }
  bool changed(Generator_history::State present) const { return present != saved; }

private:
  Generator_history::State saved = 0;  // the generators the window starts with
};

#endif
