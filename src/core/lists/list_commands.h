#pragma once

#include "core/lists/list_step.h"
#include "core/model/document.h"

#include <QString>

#include <memory>
#include <vector>

namespace kwy {

// What a command on a document's lists did.
enum class ListOutcome {
  Done,
  FleetsFull,   // the document holds MaxFleets fleets already
  VehiclesFull, // the fleet holds MaxVehiclesPerFleet vehicles already, or a
                // fleet that goes in holds more than that
  NoSuchPlace,  // no fleet or vehicle at the place, or a place beyond the list
  EmptyName,    // a rename to an empty name
  Unchanged,    // a rename to the name it has, a move to where it is
};

// A command's result. Done: the document changed, `step` takes the change
// back (for the document's history) and `place` is where the fleet or
// vehicle now stands, or the place it left. Otherwise nothing changed, and a
// fleet or vehicle handed to the command stays with the caller.
struct ListEdit {
  ListOutcome outcome = ListOutcome::Done;
  ListStep step;
  ListPlace place;

  bool Done() const { return outcome == ListOutcome::Done; }
};

// The commands of the file and fleet windows, keeping the editing limits:
// at most MaxFleets fleets in a document and MaxVehiclesPerFleet vehicles in
// a fleet. A document read from a file may hold more; moves and removals
// work on it, insertions are refused. An insertion at index -1, or beyond the
// end, appends.

// Whether an insertion keeps the editing limits, or takes fleets as a file
// may hold them (those an import converted).
enum class ListLimits { Editing, None };

ListEdit InsertFleet(TDocument &doc, int index, std::unique_ptr<TFleet> &fleet);
// The fleets one after another from `index` on, as one step: all or none.
ListEdit InsertFleets(TDocument &doc, int index, std::vector<std::unique_ptr<TFleet>> &fleets,
                      ListLimits limits = ListLimits::Editing);
ListEdit RemoveFleet(TDocument &doc, int index);
// The name is cut to MaxFleetNameLength characters.
ListEdit RenameFleet(TDocument &doc, int index, const QString &name);
// `to` is the fleet's line after the move, 0 to the last line.
ListEdit MoveFleet(TDocument &doc, int from, int to);

ListEdit InsertVehicle(TDocument &doc, ListPlace place, std::unique_ptr<TVehicle> &vehicle);
ListEdit RemoveVehicle(TDocument &doc, ListPlace place);
// The name, Info[0], is cut to MaxInfoLength characters.
ListEdit RenameVehicle(TDocument &doc, ListPlace place, const QString &name);
// `to` is the vehicle's place after the move: within its fleet a line from 0
// to the last, in another fleet of the document a line from 0 to the end of
// that fleet, which must have room.
ListEdit MoveVehicle(TDocument &doc, ListPlace from, ListPlace to);

} // namespace kwy
