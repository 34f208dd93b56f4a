/*
 * Checks each edit of the fleet and vehicle lists before touching the document, since ListChange
 * indexes unchecked. A command tests places, limits and names first and returns through Refused
 * with nothing changed; otherwise Made runs the change and keeps it in the returned step.
 * InsertFleets fills its step with one change per fleet, and InsertFleet goes through it.
 */
#include "core/lists/list_commands.h"

#include <utility>

namespace kwy {

namespace {

ListEdit Refused(ListOutcome outcome) { return ListEdit{outcome, {}, {}}; }

ListEdit Made(TDocument &doc, ListChange change) {
  ListEdit edit;
  edit.step.Make(doc, std::move(change));
  edit.place = edit.step.Place();
  return edit;
}

int FleetCount(const TDocument &doc) { return int(doc.Fleets.size()); }

bool HasFleet(const TDocument &doc, int index) { return index >= 0 && index < FleetCount(doc); }

int VehicleCount(const TDocument &doc, int fleet) {
  return int(doc.Fleets[std::size_t(fleet)]->Vehicles.size());
}

// The fleet is tested first because VehicleCount indexes Fleets with it unchecked.
bool HasVehicle(const TDocument &doc, ListPlace place) {
  return HasFleet(doc, place.fleet) && place.vehicle >= 0 &&
         place.vehicle < VehicleCount(doc, place.fleet);
}

// The fleet or vehicle at `place`, named `current`, takes `name` cut to
// `length` characters.
ListEdit Renamed(TDocument &doc, ListPlace place, const QString &current, const QString &name,
                 int length) {
  // Cutting comes before both tests, so a long name whose first `length` characters equal the
  // current name counts as Unchanged.
  const QString cut = name.left(length);
  if (cut.isEmpty())
    return Refused(ListOutcome::EmptyName);
  if (cut == current)
    return Refused(ListOutcome::Unchanged);
  return Made(doc, ListChange::Rename(place, cut));
}

// With 3 items, -1 and 7 both give 3, the end; 0 to 3 stay as they are.
int InsertionIndex(int index, int count) { return index < 0 || index > count ? count : index; }

bool FitsFleet(const TFleet &fleet) {
  return fleet.Vehicles.size() <= std::size_t(MaxVehiclesPerFleet);
}

} // namespace

ListEdit InsertFleet(TDocument &doc, int index, std::unique_ptr<TFleet> &fleet) {
  std::vector<std::unique_ptr<TFleet>> fleets;
  fleets.push_back(std::move(fleet));
  ListEdit edit = InsertFleets(doc, index, fleets);
  // A refusal leaves the vector as it was, so the fleet can be handed back; after success the
  // vector is empty and front() would be invalid.
  if (!edit.Done())
    fleet = std::move(fleets.front());
  return edit;
}

ListEdit InsertFleets(TDocument &doc, int index, std::vector<std::unique_ptr<TFleet>> &fleets,
                      ListLimits limits) {
  if (fleets.empty())
    return Refused(ListOutcome::Unchanged);
  // All limits are tested before the first fleet goes in, so a refusal has nothing to undo. The
  // pointers must be non-null.
  if (limits == ListLimits::Editing) {
    if (FleetCount(doc) + int(fleets.size()) > MaxFleets)
      return Refused(ListOutcome::FleetsFull);
    for (const auto &fleet : fleets)
      if (!FitsFleet(*fleet))
        return Refused(ListOutcome::VehiclesFull);
  }
  index = InsertionIndex(index, FleetCount(doc));
  ListEdit edit;
  // The index advances to keep the fleets in order: three fleets from 2 land on 2, 3 and 4, and
  // the edit's place is the last, 4.
  for (auto &fleet : fleets)
    edit.step.Make(doc, ListChange::Insert({index++, -1}, std::move(fleet)));
  fleets.clear();
  edit.place = edit.step.Place();
  return edit;
}

ListEdit RemoveFleet(TDocument &doc, int index) {
  if (!HasFleet(doc, index))
    return Refused(ListOutcome::NoSuchPlace);
  return Made(doc, ListChange::Remove({index, -1}));
}

ListEdit RenameFleet(TDocument &doc, int index, const QString &name) {
  if (!HasFleet(doc, index))
    return Refused(ListOutcome::NoSuchPlace);
  return Renamed(doc, {index, -1}, doc.Fleets[std::size_t(index)]->Name, name, MaxFleetNameLength);
}

ListEdit MoveFleet(TDocument &doc, int from, int to) {
  if (!HasFleet(doc, from) || !HasFleet(doc, to))
    return Refused(ListOutcome::NoSuchPlace);
  if (from == to)
    return Refused(ListOutcome::Unchanged);
  return Made(doc, ListChange::Move({from, -1}, {to, -1}));
}

ListEdit InsertVehicle(TDocument &doc, ListPlace place, std::unique_ptr<TVehicle> &vehicle) {
  if (!HasFleet(doc, place.fleet))
    return Refused(ListOutcome::NoSuchPlace);
  const int count = VehicleCount(doc, place.fleet);
  if (count >= MaxVehiclesPerFleet)
    return Refused(ListOutcome::VehiclesFull);
  // A negative line must be replaced here, or the change would take the place for a fleet's.
  place.vehicle = InsertionIndex(place.vehicle, count);
  return Made(doc, ListChange::Insert(place, std::move(vehicle)));
}

ListEdit RemoveVehicle(TDocument &doc, ListPlace place) {
  if (!HasVehicle(doc, place))
    return Refused(ListOutcome::NoSuchPlace);
  return Made(doc, ListChange::Remove(place));
}

ListEdit RenameVehicle(TDocument &doc, ListPlace place, const QString &name) {
  if (!HasVehicle(doc, place))
    return Refused(ListOutcome::NoSuchPlace);
  const TVehicle &vehicle =
      *doc.Fleets[std::size_t(place.fleet)]->Vehicles[std::size_t(place.vehicle)];
  return Renamed(doc, place, vehicle.Info[0], name, MaxInfoLength);
}

ListEdit MoveVehicle(TDocument &doc, ListPlace from, ListPlace to) {
  if (!HasVehicle(doc, from) || !HasFleet(doc, to.fleet))
    return Refused(ListOutcome::NoSuchPlace);
  // Within one fleet the target must be an existing line, as the list is one shorter once the
  // vehicle is out: 0 to 3 for 4 vehicles. The count stays the same, so the limit is not tested
  // and an overfull fleet can still be reordered.
  if (to.fleet == from.fleet) {
    if (!HasVehicle(doc, to))
      return Refused(ListOutcome::NoSuchPlace);
    if (to == from)
      return Refused(ListOutcome::Unchanged);
  } else {
    // The other fleet grows by one, so the line just past its last vehicle is allowed too.
    const int count = VehicleCount(doc, to.fleet);
    if (to.vehicle < 0 || to.vehicle > count)
      return Refused(ListOutcome::NoSuchPlace);
    if (count >= MaxVehiclesPerFleet)
      return Refused(ListOutcome::VehiclesFull);
  }
  return Made(doc, ListChange::Move(from, to));
}

} // namespace kwy
