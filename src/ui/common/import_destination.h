#pragma once

#include <memory>

namespace kwy {

class TVehicle;

// Where the import dialog puts the vehicles it copies out of the game.
class ImportDestination {
public:
  virtual ~ImportDestination() = default;

  // Inserts `vehicle` into the active fleet window before its selected line
  // and marks the document modified; without an active fleet window the copy
  // goes.
  virtual void InsertImportedVehicle(std::unique_ptr<TVehicle> vehicle) = 0;
};

} // namespace kwy
