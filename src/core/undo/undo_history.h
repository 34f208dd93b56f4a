#pragma once

#include "core/pixels/selection.h"
#include "core/undo/pixel_snapshot.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kwy {

// When TakeSnapshot records.
enum class Snapshot {
  Always,  // the state an operation closes with
  IfEmpty, // only into an empty history: otherwise the previous operation's
           // closing copy already holds the state an operation begins with
  Busy,    // never: the running operation took its copy when it began
  // only when the pixels differ from those of the state shown (slot
  // UndoIndex): an operation that changed nothing is no step and leaves the
  // undone states to be redone
  IfChanged,
};

// The selection before and after an operation that moved it with its pixels.
struct MovedSelection {
  SelectionCorners before;
  SelectionCorners after;
};

// An editor window's linear history of a vehicle's pixels: eight slots, slot 0
// the newest; UndoIndex is the slot whose state the vehicle shows. Slots below
// UndoIndex hold undone states that can be redone, slots above it older ones.
// Only pixels come back: sizes, flags, texts and steam points stay. A step
// that moved the selection keeps where it moved it from and to, so that its
// undo and redo can put the frame back around its pixels.
//
// It also knows which state of the pixels was last saved, so that undoing
// back to it (or redoing up to it) shows the vehicle as its file holds it.
// The editor tells it of every change of the pixels (NotePixelsChanged): a
// changed vehicle is in no state of the history until the operation's
// closing snapshot records one.
class UndoHistory {
public:
  static constexpr int SlotCount = 8;

  // Records the present state as `when` says. Undone states are discarded.
  void TakeSnapshot(const TVehicle &vehicle, Snapshot when);
  // The same for the closing state of an operation that moved the selection.
  void TakeSnapshot(const TVehicle &vehicle, Snapshot when, const MovedSelection &moved);

  // Puts the pixels of slot UndoIndex into the vehicle; false when that slot
  // is empty ("Wrong Undo Index").
  bool RestoreSnapshot(TVehicle &vehicle);

  bool CanUndo() const {
    return undoIndex_ < SlotCount - 1 && UndoSlots[undoIndex_ + 1].has_value();
  }
  bool CanRedo() const { return undoIndex_ > 0; }
  // Each steps UndoIndex and restores; false when not available.
  bool Undo(TVehicle &vehicle);
  bool Redo(TVehicle &vehicle);

  // What a step did: not available, stepped to an empty slot ("Wrong Undo
  // Index"), or restored pixels that were all as they are or some of which
  // changed.
  enum class Step { Unavailable, EmptySlot, Unchanged, Changed };
  Step UndoStep(TVehicle &vehicle);
  Step RedoStep(TVehicle &vehicle);
  // After a step: the selection the state stepped to had, when the step
  // undid or redid a move of the selection; nothing otherwise.
  const std::optional<SelectionCorners> &StepSelection() const { return stepSelection_; }

  // Forgets every state; the vehicle keeps the pixels it shows, and whether
  // they are those saved.
  void ClearUndo();

  // The vehicle's pixels changed: they are in a state of their own until a
  // snapshot records it, or a step puts back a recorded one.
  void NotePixelsChanged() { unrecorded_ = nextState_++; }
  // The pixels the vehicle shows now are those of its file.
  void MarkSaved() { savedState_ = ShownState(); }
  // Whether they still are: nothing changed since, or changes undone (or
  // redone) back to that state. A saved state whose slot went never comes
  // back.
  bool AtSavedState() const { return ShownState() == savedState_; }

  int UndoIndex() const { return undoIndex_; }
  int FilledSlots() const;
  // Bytes held by the snapshots, each shared view counted once.
  std::size_t MemoryBytes() const;

private:
  void Take(const TVehicle &vehicle, Snapshot when, const std::optional<MovedSelection> &moved);
  // Puts `snapshot` into slot 0 after dropping the undone states.
  void Record(PixelSnapshot snapshot, const std::optional<MovedSelection> &moved);
  Step Restore(TVehicle &vehicle);
  // The number of the state the pixels are in: the one they changed to, or
  // that of slot UndoIndex, or without one the state before the first
  // snapshot.
  std::uint64_t ShownState() const;

  std::array<std::optional<PixelSnapshot>, SlotCount> UndoSlots;
  // The move of the selection that led to each slot's state, if one did.
  std::array<std::optional<MovedSelection>, SlotCount> moves_;
  int undoIndex_ = 0;
  std::optional<SelectionCorners> stepSelection_;
  // States are numbered as they come; a snapshot of the state shown takes
  // its number.
  std::array<std::uint64_t, SlotCount> states_{};
  std::uint64_t nextState_ = 1;
  std::uint64_t baseState_ = 0; // shown while no slot holds the state shown
  std::uint64_t savedState_ = 0;
  std::optional<std::uint64_t> unrecorded_; // the pixels changed to it
};

} // namespace kwy
