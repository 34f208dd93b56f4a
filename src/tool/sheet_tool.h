#pragma once

#include "core/model/vehicle.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kwy::tool {

// The arguments of export-png and import-png, kept in this one place so that
// the commands read them the same way:
//
//   export-png DOC.kwy --fleet F --vehicle V [--layer L] -o NAME
//   import-png DOC.kwy --fleet F --vehicle V [--layer L] NAME -o OUT.kwy
//              [--threshold] [--force]
struct SheetToolArgs {
  QString document;
  QString sheet;  // import: the sheet read
  QString output; // export: the sheet written; import: the document written
  int fleet = -1;
  int vehicle = -1;
  int layer = LayerNormal;
  bool threshold = false; // import: partly transparent pixels thresholded, not refused
  bool force = false;     // import: OUT may be DOC itself
};

enum class SheetDirection { Export, Import };

// Nothing when an argument is missing, unknown, given twice or out of range.
std::optional<SheetToolArgs> ParseSheetArgs(const QStringList &args, SheetDirection direction);

} // namespace kwy::tool
