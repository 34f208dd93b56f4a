#include "core/undo/undo_history.h"

#include <set>

namespace kwy {

void UndoHistory::TakeSnapshot(const TVehicle &vehicle, Snapshot when) {
  if (when == Snapshot::Busy)
    return;
  if (when == Snapshot::IfEmpty && UndoSlots[0])
    return;
  // Drop the undone states 0 .. k-1 and move slots k .. 7 to 1 .. 8-k; with k
  // = 0 this moves every slot one down and drops slot 7.
  const int k = UndoIndex;
  std::array<std::optional<PixelSnapshot>, SlotCount> moved;
  for (int from = k; from < SlotCount && from - k + 1 < SlotCount; ++from)
    moved[from - k + 1] = std::move(UndoSlots[from]);
  UndoSlots = std::move(moved);
  UndoIndex = 0;
  // Slot 1 now holds the state the vehicle showed, the most likely to share
  // views with the new one.
  const std::optional<PixelSnapshot> &shown = UndoSlots[1];
  UndoSlots[0] = PixelSnapshot::Take(vehicle, shown ? &*shown : nullptr);
}

bool UndoHistory::RestoreSnapshot(TVehicle &vehicle) const {
  if (!UndoSlots[UndoIndex])
    return false;
  UndoSlots[UndoIndex]->RestoreInto(vehicle);
  return true;
}

bool UndoHistory::Undo(TVehicle &vehicle) {
  if (!CanUndo())
    return false;
  ++UndoIndex;
  return RestoreSnapshot(vehicle);
}

bool UndoHistory::Redo(TVehicle &vehicle) {
  if (!CanRedo())
    return false;
  --UndoIndex;
  return RestoreSnapshot(vehicle);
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
