/*
 * Keeps the steps in one queue split at done_: Undo lowers it and Redo raises it, each applying
 * the step it crosses. The number of the last step made identifies the state of the lists. Numbers
 * are never reused, so a discarded state cannot match a later one.
 */
#include "core/lists/document_history.h"

#include <utility>

namespace kwy {

void DocumentHistory::Add(ListStep step, ListCommand command) {
  if (step.Empty())
    return;
  steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
  steps_.push_back({std::move(step), command, nextState_++});
  if (steps_.size() > std::size_t(StepCount)) {
    // When a 21st step drops state 1, that becomes the base: undoing the other 20 then gives 1,
    // not 0.
    baseState_ = steps_.front().state;
    steps_.pop_front();
  }
  done_ = steps_.size();
}

std::optional<ListCommand> DocumentHistory::UndoCommand() const {
  if (!CanUndo())
    return std::nullopt;
  return steps_[done_ - 1].command;
}

std::optional<ListCommand> DocumentHistory::RedoCommand() const {
  if (!CanRedo())
    return std::nullopt;
  return steps_[done_].command;
}

const ListStep *DocumentHistory::Undo(TDocument &doc) {
  if (!CanUndo())
    return nullptr;
  ListStep &step = steps_[--done_].step;
  step.TakeBack(doc);
  return &step;
}

const ListStep *DocumentHistory::Redo(TDocument &doc) {
  if (!CanRedo())
    return nullptr;
  ListStep &step = steps_[done_++].step;
  step.MakeAgain(doc);
  return &step;
}

std::uint64_t DocumentHistory::State() const {
  return done_ > 0 ? steps_[done_ - 1].state : baseState_;
}

void DocumentHistory::MarkSaved() { savedState_ = State(); }

bool DocumentHistory::AtSavedState() const { return State() == savedState_; }

void DocumentHistory::Clear() {
  // Read before the steps go: with done_ at 0, State() would return the old base.
  const std::uint64_t now = State();
  steps_.clear();
  done_ = 0;
  baseState_ = now;
}

} // namespace kwy
