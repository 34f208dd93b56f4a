#include "core/undo/undo_history.h"

#include <set>

namespace kwy {

void UndoHistory::TakeSnapshot(const TVehicle &vehicle, Snapshot when) {
  if (when == Snapshot::Busy)
    return;
  if (when == Snapshot::IfEmpty && UndoSlots[0])
    return;
  // The state shown is the most likely to share views with the new one.
  const std::optional<PixelSnapshot> &shown = UndoSlots[UndoIndex];
  PixelSnapshot snapshot = PixelSnapshot::Take(vehicle, shown ? &*shown : nullptr);
  if (when == Snapshot::IfChanged && shown && snapshot.SharesEveryView(*shown))
    return;
  Record(std::move(snapshot));
}

void UndoHistory::Record(PixelSnapshot snapshot) {
  // Drop the undone states 0 .. k-1 and move slots k .. 7 to 1 .. 8-k; with k
  // = 0 this moves every slot one down and drops slot 7.
  const int k = UndoIndex;
  std::array<std::optional<PixelSnapshot>, SlotCount> moved;
  for (int from = k; from < SlotCount && from - k + 1 < SlotCount; ++from)
    moved[from - k + 1] = std::move(UndoSlots[from]);
  UndoSlots = std::move(moved);
  UndoIndex = 0;
  UndoSlots[0] = std::move(snapshot);
}

bool UndoHistory::RestoreSnapshot(TVehicle &vehicle) const {
  return Restore(vehicle) != Step::EmptySlot;
}

UndoHistory::Step UndoHistory::Restore(TVehicle &vehicle) const {
  if (!UndoSlots[UndoIndex])
    return Step::EmptySlot;
  return UndoSlots[UndoIndex]->RestoreInto(vehicle) ? Step::Changed : Step::Unchanged;
}

bool UndoHistory::Undo(TVehicle &vehicle) {
  const Step step = UndoStep(vehicle);
  return step == Step::Unchanged || step == Step::Changed;
}

bool UndoHistory::Redo(TVehicle &vehicle) {
  const Step step = RedoStep(vehicle);
  return step == Step::Unchanged || step == Step::Changed;
}

UndoHistory::Step UndoHistory::UndoStep(TVehicle &vehicle) {
  if (!CanUndo())
    return Step::Unavailable;
  ++UndoIndex;
  return Restore(vehicle);
}

UndoHistory::Step UndoHistory::RedoStep(TVehicle &vehicle) {
  if (!CanRedo())
    return Step::Unavailable;
  --UndoIndex;
  return Restore(vehicle);
}

void UndoHistory::ClearUndo() {
  for (auto &slot : UndoSlots)
    slot.reset();
  UndoIndex = 0;
}

int UndoHistory::filledSlots() const {
  int n = 0;
  while (n < SlotCount && UndoSlots[n])
    ++n;
  return n;
}

std::size_t UndoHistory::memoryBytes() const {
  std::set<const void *> seen;
  std::size_t bytes = 0;
  for (const auto &slot : UndoSlots) {
    if (!slot)
      continue;
    for (int layer = 0; layer < LayerCount; ++layer)
      for (int v = 0; v < ViewCount; ++v)
        if (const auto &view = slot->view(layer, v); view && seen.insert(view.get()).second)
          bytes += view->bytes();
  }
  return bytes;
}

} // namespace kwy
