#include "document/generator_history.h"

#include <unistd.h>

#include <utility>

void Generator_history::note_change()
{
  present_state = next_state++;
}

// The state shown goes onto the other stack under its own name, and the
// state brought back names the generators shown from now on. The command
// between the two goes with it: what Undo takes back, Redo does again.
bool Generator_history::step(std::deque<Kept>& from, std::deque<Kept>& to,
                             std::optional<Points> shown, const Domain& domain)
{
  if (from.empty())
    return false;
  const State back = from.back().state;
  std::string what = std::move(from.back().what);
  forget(from, false);
  const bool kept = keep(to, std::move(shown), domain, present_state, std::move(what));
  present_state = back;
  return kept;
}

// A state larger than the whole budget is not kept, and costs no older one
// its place.
bool Generator_history::keep(std::deque<Kept>& stack, std::optional<Points> points,
                             const Domain& domain, State state, std::string what)
{
  const std::size_t size = points ? points->size() * sizeof(Diagram::Point) : 0;
  last_kept = points && size <= budget;
  if (!last_kept)
    return false;
  stack.push_back(Kept{std::move(*points), domain, state, std::move(what)});
  bytes_kept += size;
  make_room();
  return true;
}

// The oldest undo state goes first; with none left, the redo state furthest
// from the present.
void Generator_history::make_room()
{
  while (bytes_kept > budget || states() > most_states) {
    if (!undo_states.empty())
      forget(undo_states, true);
    else
      forget(redo_states, true);
  }
}

void Generator_history::forget(std::deque<Kept>& stack, bool oldest)
{
  Kept& gone = oldest ? stack.front() : stack.back();
  bytes_kept -= gone.points.size() * sizeof(Diagram::Point);
  if (oldest)
    stack.pop_front();
  else
    stack.pop_back();
}

std::size_t physical_memory_bytes()
{
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && page > 0 ? std::size_t(pages) * std::size_t(page) : 0;
}
