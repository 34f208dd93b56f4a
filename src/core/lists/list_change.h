#pragma once

#include "core/model/document.h"

#include <QString>

#include <memory>

namespace kwy {

// A line of a document's lists: a fleet (vehicle -1), or a vehicle of a fleet.
struct ListPlace {
  int fleet = -1;
  int vehicle = -1;

  bool IsFleet() const { return vehicle < 0; }
  bool operator==(const ListPlace &) const = default;
};

// One change of a document's fleet and vehicle lists that can be made and
// taken back any number of times: each Toggle makes it when it is taken back
// and takes it back when it is made. What the change takes out of the
// document it holds, and it gives the very same record back, so nothing is
// ever copied: a fleet or vehicle is either in the document or in exactly one
// change, and whoever refers to it finds it again when it returns.
//
// A change trusts its places: the commands that make changes check them, and
// the history toggles its changes only in the order that keeps them right.
class ListChange {
public:
  // The fleet or vehicle goes in at `place` on the first Toggle.
  static ListChange Insert(ListPlace place, std::unique_ptr<TFleet> fleet);
  static ListChange Insert(ListPlace place, std::unique_ptr<TVehicle> vehicle);
  // The fleet or vehicle at `place` comes out on the first Toggle.
  static ListChange Remove(ListPlace place);
  // The fleet (Name) or vehicle (Info[0]) at `place` takes `name` on the first
  // Toggle; the name it had comes back on the next.
  static ListChange Rename(ListPlace place, QString name);
  // The fleet or vehicle at `from` goes to `to` on the first Toggle, `to`
  // being its place once it is there (within one fleet, the line it has after
  // leaving `from`); a vehicle may change fleets.
  static ListChange Move(ListPlace from, ListPlace to);

  void Toggle(TDocument &doc);

  // Where the fleet or vehicle the change acts on stands after the last
  // Toggle; for one that is out of the document, the place it left.
  ListPlace Place() const { return place_; }
  // Whether the last Toggle put the fleet or vehicle out of the document.
  bool LeftDocument() const { return fleet_ || vehicle_; }

private:
  enum class Kind { Presence, Rename, Move };
  ListChange(Kind kind, ListPlace place) : kind_(kind), place_(place) {}

  void TogglePresence(TDocument &doc);
  void ToggleName(TDocument &doc);
  void ToggleMove(TDocument &doc);

  Kind kind_;
  ListPlace place_;
  ListPlace other_;                   // a move's other end
  QString name_;                      // a rename's other name
  std::unique_ptr<TFleet> fleet_;     // held while out of the document
  std::unique_ptr<TVehicle> vehicle_; // held while out of the document
};

} // namespace kwy
