#pragma once

#include "core/lists/list_commands.h"

namespace kwy::test {

// The insertions of a record the caller has no more use for.
inline ListEdit Insert(TDocument &doc, int index, std::unique_ptr<TFleet> fleet) {
  return InsertFleet(doc, index, fleet);
}
inline ListEdit Insert(TDocument &doc, ListPlace place, std::unique_ptr<TVehicle> vehicle) {
  return InsertVehicle(doc, place, vehicle);
}

} // namespace kwy::test
