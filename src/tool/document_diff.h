#pragma once

#include "core/model/document.h"

#include <QStringList>

namespace kwy::tool {

// What differs between two documents, one line each, in a fixed order: the
// information text, then the fleets of the second document in its order
// (each with its vehicles), then the fleets only the first one has. Fleets
// are paired by name first, and those left over by their order; a pair whose
// names differ is a renamed fleet. Vehicles are paired by their place in the
// fleet. A pair of vehicles lists its number, sizes, flags, steam points,
// information strings, zoom layers and texts that differ, and, per layer
// both have and view, the number of words that differ and the rectangle
// that holds them, in the coordinates of the second vehicle's view as the
// editor shows it. Empty when the documents hold the same.
QStringList DocumentDifferences(const TDocument &a, const TDocument &b);

} // namespace kwy::tool
