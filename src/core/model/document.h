#pragma once

#include "core/model/fleet.h"
#include "core/platform/path_set.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace kwy {

// What one file window holds and what the document reader and writer work on.
struct TDocument {
  // Full path of the .kwy file, or the untitled name without folder.
  QString FileName;
  bool Modified = false;
  bool Named = false;
  // Zoom files known to belong to the document: index 0 zoom 4, 1 zoom 2.
  std::array<PathSet, ZoomLayerCount> ZoomFileLists;
  std::vector<std::unique_ptr<TFleet>> Fleets;
  QString InfoText;
};

} // namespace kwy
