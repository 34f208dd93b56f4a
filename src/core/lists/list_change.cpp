/*
 * Makes single edits of a document's fleet and vehicle lists so that the same call also reverses
 * them. Toggle picks the routine for the change's kind, and that routine leaves the change
 * describing the opposite edit: a record is taken or given up, names trade, or places trade. No
 * index is checked here, so places must be valid when Toggle runs.
 */
#include "core/lists/list_change.h"

#include <utility>

namespace kwy {

namespace {

std::vector<std::unique_ptr<TVehicle>> &VehiclesOf(TDocument &doc, const ListPlace &place) {
  return doc.Fleets[std::size_t(place.fleet)]->Vehicles;
}

template <typename T> std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>> &list, int index) {
  std::unique_ptr<T> taken = std::move(list[std::size_t(index)]);
  list.erase(list.begin() + index);
  return taken;
}

template <typename T>
void PutIn(std::vector<std::unique_ptr<T>> &list, int index, std::unique_ptr<T> item) {
  list.insert(list.begin() + index, std::move(item));
}

} // namespace

ListChange ListChange::Insert(ListPlace place, std::unique_ptr<TFleet> fleet) {
  ListChange change(Kind::Presence, place);
  change.fleet_ = std::move(fleet);
  return change;
}

ListChange ListChange::Insert(ListPlace place, std::unique_ptr<TVehicle> vehicle) {
  ListChange change(Kind::Presence, place);
  change.vehicle_ = std::move(vehicle);
  return change;
}

ListChange ListChange::Remove(ListPlace place) { return ListChange(Kind::Presence, place); }

ListChange ListChange::Rename(ListPlace place, QString name) {
  ListChange change(Kind::Rename, place);
  change.name_ = std::move(name);
  return change;
}

ListChange ListChange::Move(ListPlace from, ListPlace to) {
  ListChange change(Kind::Move, from);
  change.other_ = to;
  return change;
}

void ListChange::Toggle(TDocument &doc) {
  switch (kind_) {
  case Kind::Presence: TogglePresence(doc); break;
  case Kind::Rename: ToggleName(doc); break;
  case Kind::Move: ToggleMove(doc); break;
  }
}

// Ownership picks the direction: a held record goes in, and with none held the one at the place
// comes out. Moving the pointer into PutIn leaves it null, so the next call removes again; an
// insertion therefore needs a non-null record.
void ListChange::TogglePresence(TDocument &doc) {
  if (place_.IsFleet()) {
    if (fleet_)
      PutIn(doc.Fleets, place_.fleet, std::move(fleet_));
    else
      fleet_ = TakeOut(doc.Fleets, place_.fleet);
    return;
  }
  auto &vehicles = VehiclesOf(doc, place_);
  if (vehicle_)
    PutIn(vehicles, place_.vehicle, std::move(vehicle_));
  else
    vehicle_ = TakeOut(vehicles, place_.vehicle);
}

void ListChange::ToggleName(TDocument &doc) {
  QString &name = place_.IsFleet() ? doc.Fleets[std::size_t(place_.fleet)]->Name
                                   : VehiclesOf(doc, place_)[std::size_t(place_.vehicle)]->Info[0];
  std::swap(name, name_);
}

// TakeOut finishes before PutIn applies its index, so the target counts without the moved item.
// Moving 1 to 3 in A B C D gives A C D, then A C D B; with the places swapped, the next call takes
// B from 3 back to 1.
void ListChange::ToggleMove(TDocument &doc) {
  if (place_.IsFleet())
    PutIn(doc.Fleets, other_.fleet, TakeOut(doc.Fleets, place_.fleet));
  else
    PutIn(VehiclesOf(doc, other_), other_.vehicle,
          TakeOut(VehiclesOf(doc, place_), place_.vehicle));
  std::swap(place_, other_);
}

} // namespace kwy
