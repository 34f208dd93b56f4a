/*
 * Keeps the steps in one queue split by a cursor, with made steps before it and undone steps from
 * it on; undoing and redoing move only the cursor, while adding cuts off the undone part.
 */
#include "core/lists/document_history.h"

#include <utility>

namespace kwy {

void DocumentHistory::Add(ListStep step) {
  // An empty step leaves the history untouched, so the undone steps can still be made again.
  if (step.Empty())
    return;
  steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
  steps_.push_back(std::move(step));
  // With 20 steps held and 3 undone, the cut leaves 17 and the new one makes 18. With 20 made, the
  // new one makes 21 and the oldest goes.
  if (steps_.size() > std::size_t(StepCount))
    steps_.pop_front();
  done_ = steps_.size();
}

const ListStep *DocumentHistory::Undo(TDocument &doc) {
  if (!CanUndo())
    return nullptr;
  ListStep &step = steps_[--done_];
  step.TakeBack(doc);
  // The step stays in the queue, so the pointer holds only until a later Add or Clear removes it.
  return &step;
}

const ListStep *DocumentHistory::Redo(TDocument &doc) {
  if (!CanRedo())
    return nullptr;
  ListStep &step = steps_[done_++];
  step.MakeAgain(doc);
  return &step;
}

void DocumentHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

} // namespace kwy
