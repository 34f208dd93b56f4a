#pragma once

#include "core/lists/list_step.h"

#include <deque>
#include <optional>

namespace kwy {

// The history of a document's lists: the steps of the commands that added,
// removed, renamed or moved its fleets and vehicles, to be taken back and
// made again in order. It is apart from an editor's history of a vehicle's
// pixels, which edits a vehicle in place and never changes the lists.
//
// A step holds what it took out of the document (a removed fleet or vehicle,
// an undone insertion), never a copy, so the history's memory is that of the
// fleets and vehicles the document no longer holds. It keeps the last
// StepCount steps; an older step goes, with what it holds.
class DocumentHistory {
public:
  static constexpr int StepCount = 20;

  // A step just made on the document. The steps taken back go: they can no
  // longer be made again.
  void Add(ListStep step);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // Takes the last step made back, or makes the last one taken back again;
  // the step, for the place it acted on, or null when there is none.
  const ListStep *Undo(TDocument &doc);
  const ListStep *Redo(TDocument &doc);

  void Clear();
  // Steps held, made and taken back.
  int Size() const { return int(steps_.size()); }

private:
  std::deque<ListStep> steps_;
  std::size_t done_ = 0; // steps_[0, done_) are made, the rest taken back
};

} // namespace kwy
