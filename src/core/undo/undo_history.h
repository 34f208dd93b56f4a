#pragma once

#include "core/undo/pixel_snapshot.h"

#include <array>
#include <optional>

namespace kwy {

// When TakeSnapshot records.
enum class Snapshot {
  Always,  // the state an operation closes with
  IfEmpty, // only into an empty history: otherwise the previous operation's
           // closing copy already holds the state an operation begins with
  Busy,    // never: the running operation took its copy when it began
};

// An editor window's linear history of a vehicle's pixels: eight slots, slot 0
// the newest; UndoIndex is the slot whose state the vehicle shows. Slots below
// UndoIndex hold undone states that can be redone, slots above it older ones.
// Only pixels come back: sizes, flags, texts and steam points stay.
class UndoHistory {
public:
  static constexpr int SlotCount = 8;

  // Records the present state as `when` says. Undone states are discarded.
  void TakeSnapshot(const TVehicle &vehicle, Snapshot when);

  // Puts the pixels of slot UndoIndex into the vehicle; false when that slot
  // is empty ("Wrong Undo Index").
  bool RestoreSnapshot(TVehicle &vehicle) const;

  bool CanUndo() const { return UndoIndex < SlotCount - 1 && UndoSlots[UndoIndex + 1].has_value(); }
  bool CanRedo() const { return UndoIndex > 0; }
  // Each steps UndoIndex and restores; false when not available.
  bool Undo(TVehicle &vehicle);
  bool Redo(TVehicle &vehicle);

  void ClearUndo();

  int undoIndex() const { return UndoIndex; }
  int filledSlots() const;
  // Bytes held by the snapshots, each shared view counted once.
  std::size_t memoryBytes() const;

private:
  std::array<std::optional<PixelSnapshot>, SlotCount> UndoSlots;
  int UndoIndex = 0;
};

} // namespace kwy
