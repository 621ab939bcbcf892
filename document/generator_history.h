#ifndef PLENKO_DOCUMENT_GENERATOR_HISTORY_H
#define PLENKO_DOCUMENT_GENERATOR_HISTORY_H

#include "diagram/diagram.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

// The generators as they were before each command that changed them, for
// Undo, and as they were before each undo, for Redo, with the domain they
// lay in: a command that changes the domain wraps or moves generators, and
// Undo takes both back. Only the points are kept, not their triangulation:
// 8 bytes a generator a state. The states
// together stay within a memory budget and a number of states; the oldest
// go first.
class Generator_history {
public:
  typedef std::vector<Diagram::Point> Points;
  // Names the set of generators a state holds, so that the window can tell
  // whether the generators shown are those it saved.
  typedef std::uint64_t State;

  static constexpr std::size_t most_states = 20;

  explicit Generator_history(std::size_t budget_bytes) : budget(budget_bytes) {}

  // Before a command changes the generators: keeps the generators in
  // [first, last), in `domain`, for Undo, with the name of the command
  // (`what`, which Undo and Redo then say they take back or do again), and
  // forgets the states Redo would bring back. False when they could not be kept.
  template <class PointIterator>
  bool record(PointIterator first, PointIterator last, const Domain& domain,
              const std::string& what = {});
  // A change that no command made, which Undo does not take back.
  void note_change();

  bool can_undo() const { return !undo_states.empty(); }
  bool can_redo() const { return !redo_states.empty(); }
  // What Undo and Redo would bring back.
  const Points& undo_points() const { return undo_states.back().points; }
  const Points& redo_points() const { return redo_states.back().points; }
  const Domain& undo_domain() const { return undo_states.back().domain; }
  const Domain& redo_domain() const { return redo_states.back().domain; }
  // The command that Undo would take back and the one Redo would do again.
  const std::string& undo_name() const { return undo_states.back().what; }
  const std::string& redo_name() const { return redo_states.back().what; }
  // Just before the generators in [first, last), in `domain`, give way to
  // those Undo or Redo brings back: they become the state to go the other
  // way to. False when they could not be kept.
  template <class PointIterator>
  bool undo(PointIterator first, PointIterator last, const Domain& domain)
  {
    return step(undo_states, redo_states, copy(first, last), domain);
  }
  template <class PointIterator>
  bool redo(PointIterator first, PointIterator last, const Domain& domain)
  {
    return step(redo_states, undo_states, copy(first, last), domain);
  }

  // Whether the last state to be kept could not be, until one is.
  bool lost_a_state() const { return !last_kept; }
  State present() const { return present_state; }
  std::size_t bytes() const { return bytes_kept; }
  std::size_t budget_bytes() const { return budget; }
  std::size_t states() const { return undo_states.size() + redo_states.size(); }

private:
  struct Kept {
    Points points;
    Domain domain;
    State state;
    std::string what;  // the command that changed these generators
  };
  // Empty when memory ran out.
  template <class PointIterator>
  static std::optional<Points> copy(PointIterator first, PointIterator last);
  bool step(std::deque<Kept>& from, std::deque<Kept>& to, std::optional<Points> shown,
            const Domain& domain);
  bool keep(std::deque<Kept>& stack, std::optional<Points> points, const Domain& domain,
            State state, std::string what);
  void make_room();
  void forget(std::deque<Kept>& stack, bool oldest);

  std::size_t budget;
  std::size_t bytes_kept = 0;
  bool last_kept = true;
  State present_state = 0, next_state = 1;
  std::deque<Kept> undo_states, redo_states;  // newest at the back
};

// Physical memory, for the history's budget; 0 when the system does not say.
std::size_t physical_memory_bytes();

template <class PointIterator>
bool Generator_history::record(PointIterator first, PointIterator last, const Domain& domain,
                               const std::string& what)
{
  while (can_redo())
    forget(redo_states, false);
  const State shown = present_state;
  note_change();
  return keep(undo_states, copy(first, last), domain, shown, what);
}

template <class PointIterator>
std::optional<Generator_history::Points> Generator_history::copy(PointIterator first,
                                                                  PointIterator last)
{
  try {
    return Points(first, last);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

#endif
