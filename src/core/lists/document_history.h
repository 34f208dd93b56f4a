#pragma once

#include "core/lists/list_step.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace kwy {

// The command a step of the history was made by, by which Undo and Redo name
// it. Moves up and down are the same for fleets and vehicles.
enum class ListCommand : std::uint8_t {
  NewFleet,
  RenameFleet,
  CutFleet,
  PasteFleet,
  DeleteFleet,
  MoveUp,
  MoveDown,
  MoveFleet,    // dragged within the document
  ImportFleets, // the fleets of a converted file
  DropFleet,    // dragged in from another document: a copy
  NewVehicle,
  CutVehicle,
  PasteVehicle,
  DeleteVehicle,
  MoveVehicle,   // dragged within the document
  ImportVehicle, // from the game
  DropVehicle,   // dragged in from another document: a copy
};

// The history of a document's lists: the steps of the commands that added,
// removed, renamed or moved its fleets and vehicles, to be taken back and
// made again in order. It is apart from an editor's history of a vehicle's
// pixels, which edits a vehicle in place and never changes the lists.
//
// A step holds what it took out of the document (a removed fleet or vehicle,
// an undone insertion), never a copy, so the history's memory is that of the
// fleets and vehicles the document no longer holds. It keeps the last
// StepCount steps; an older step goes, with what it holds.
//
// It also knows the state of the lists that was last saved: steps taken back
// or made again up to that state bring the lists back to what the file holds.
class DocumentHistory {
public:
  static constexpr int StepCount = 20;

  // A step just made on the document by `command`. The steps taken back go:
  // they can no longer be made again.
  void Add(ListStep step, ListCommand command);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The command of the step Undo or Redo would take back or make again.
  std::optional<ListCommand> UndoCommand() const;
  std::optional<ListCommand> RedoCommand() const;
  // Takes the last step made back, or makes the last one taken back again;
  // the step, for the place it acted on, or null when there is none.
  const ListStep *Undo(TDocument &doc);
  const ListStep *Redo(TDocument &doc);

  // The lists as they are now are those of the file.
  void MarkSaved();
  // Whether the lists are as they were when last saved (or read): no step
  // made since, or every step since taken back, or those taken back made
  // again. A state whose steps went (by a new step after an undo, or as the
  // oldest) never comes back.
  bool AtSavedState() const;

  // Forgets every step; the lists stay in the state they are in.
  void Clear();
  // Steps held, made and taken back.
  int Size() const { return int(steps_.size()); }

private:
  struct Entry {
    ListStep step;
    ListCommand command;
    std::uint64_t state; // the state of the lists once the step is made
  };
  // The state of the lists now.
  std::uint64_t State() const;

  std::deque<Entry> steps_;
  std::size_t done_ = 0;        // steps_[0, done_) are made, the rest taken back
  std::uint64_t nextState_ = 1; // states are numbered as they come
  std::uint64_t baseState_ = 0; // before steps_[0] is made
  std::uint64_t savedState_ = 0;
};

} // namespace kwy
