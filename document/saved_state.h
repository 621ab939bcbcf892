#ifndef PLENKO_DOCUMENT_SAVED_STATE_H
#define PLENKO_DOCUMENT_SAVED_STATE_H

#include "document/generator_history.h"

#include <string>
#include <utility>

// Whether the generators shown are those last saved or loaded: Undo back to
// them makes them unchanged again. And the file they were saved to or
// loaded from, which the next save proposes.
class Saved_state {
public:
  void mark(Generator_history::State state) { saved = state; }
  void mark(Generator_history::State state, std::string path)
  {
    saved = state;
    file = std::move(path);
  }
  bool changed(Generator_history::State present) const { return present != saved; }
  // Empty before any file.
  const std::string& path() const { return file; }

private:
  Generator_history::State saved = 0;  // the generators the window starts with
  std::string file;
};

#endif
