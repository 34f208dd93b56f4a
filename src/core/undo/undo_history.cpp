#include "core/undo/undo_history.h"

#include <set>

namespace kwy {

void UndoHistory::TakeSnapshot(const TVehicle &vehicle, Snapshot when) {
  Take(vehicle, when, std::nullopt);
}

void UndoHistory::TakeSnapshot(const TVehicle &vehicle, Snapshot when,
                               const MovedSelection &moved) {
  Take(vehicle, when, moved);
}

void UndoHistory::Take(const TVehicle &vehicle, Snapshot when,
                       const std::optional<MovedSelection> &moved) {
  if (when == Snapshot::Busy)
    return;
  if (when == Snapshot::IfEmpty && UndoSlots[0])
    return;
  // The state shown is the most likely to share views with the new one.
  const std::optional<PixelSnapshot> &shown = UndoSlots[undoIndex_];
  PixelSnapshot snapshot = PixelSnapshot::Take(vehicle, shown ? &*shown : nullptr);
  if (when == Snapshot::IfChanged && shown && snapshot.SharesEveryView(*shown)) {
    unrecorded_.reset();
    return;
  }
  // A snapshot records the state the pixels are in: the one they changed
  // to; else the one shown for the state an operation begins with, and a
  // new one for the state it closes with.
  const std::uint64_t state = unrecorded_                 ? *unrecorded_
                              : when == Snapshot::IfEmpty ? ShownState()
                                                          : nextState_++;
  Record(std::move(snapshot), moved);
  states_[0] = state;
  unrecorded_.reset();
}

void UndoHistory::Record(PixelSnapshot snapshot, const std::optional<MovedSelection> &moved) {
  // Drop the undone states 0 .. k-1 and move slots k .. 7 to 1 .. 8-k; with k
  // = 0 this moves every slot one down and drops slot 7.
  const int k = undoIndex_;
  std::array<std::optional<PixelSnapshot>, SlotCount> states;
  std::array<std::optional<MovedSelection>, SlotCount> moves;
  std::array<std::uint64_t, SlotCount> numbers{};
  for (int from = k; from < SlotCount && from - k + 1 < SlotCount; ++from) {
    states[from - k + 1] = std::move(UndoSlots[from]);
    moves[from - k + 1] = moves_[from];
    numbers[from - k + 1] = states_[from];
  }
  UndoSlots = std::move(states);
  moves_ = moves;
  states_ = numbers;
  undoIndex_ = 0;
  UndoSlots[0] = std::move(snapshot);
  moves_[0] = moved;
}

bool UndoHistory::RestoreSnapshot(TVehicle &vehicle) { return Restore(vehicle) != Step::EmptySlot; }

UndoHistory::Step UndoHistory::Restore(TVehicle &vehicle) {
  if (!UndoSlots[undoIndex_])
    return Step::EmptySlot;
  unrecorded_.reset();
  return UndoSlots[undoIndex_]->RestoreInto(vehicle) ? Step::Changed : Step::Unchanged;
}

std::uint64_t UndoHistory::ShownState() const {
  if (unrecorded_)
    return *unrecorded_;
  return UndoSlots[undoIndex_] ? states_[undoIndex_] : baseState_;
}

bool UndoHistory::Undo(TVehicle &vehicle) {
  const Step step = UndoStep(vehicle);
  // An unchanged picture still counts as a step, since UndoIndex has moved.
  return step == Step::Unchanged || step == Step::Changed;
}

bool UndoHistory::Redo(TVehicle &vehicle) {
  const Step step = RedoStep(vehicle);
  return step == Step::Unchanged || step == Step::Changed;
}

UndoHistory::Step UndoHistory::UndoStep(TVehicle &vehicle) {
  stepSelection_.reset();
  if (!CanUndo())
    return Step::Unavailable;
  // The state undone is the one shown until now.
  if (const auto &moved = moves_[undoIndex_])
    stepSelection_ = moved->before;
  ++undoIndex_;
  return Restore(vehicle);
}

UndoHistory::Step UndoHistory::RedoStep(TVehicle &vehicle) {
  stepSelection_.reset();
  if (!CanRedo())
    return Step::Unavailable;
  --undoIndex_;
  if (const auto &moved = moves_[undoIndex_])
    stepSelection_ = moved->after;
  return Restore(vehicle);
}

void UndoHistory::ClearUndo() {
  baseState_ = ShownState();
  unrecorded_.reset();
  for (auto &slot : UndoSlots)
    slot.reset();
  for (auto &moved : moves_)
    moved.reset();
  undoIndex_ = 0;
  stepSelection_.reset();
}

int UndoHistory::FilledSlots() const {
  int n = 0;
  while (n < SlotCount && UndoSlots[n])
    ++n;
  return n;
}

std::size_t UndoHistory::MemoryBytes() const {
  std::set<const void *> seen;
  std::size_t bytes = 0;
  for (const auto &slot : UndoSlots) {
    if (!slot)
      continue;
    for (int layer = 0; layer < LayerCount; ++layer)
      for (int v = 0; v < ViewCount; ++v)
        if (const auto &view = slot->View(layer, v); view && seen.insert(view.get()).second)
          bytes += view->Bytes();
  }
  return bytes;
}

} // namespace kwy
