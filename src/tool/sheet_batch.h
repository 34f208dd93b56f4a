#pragma once

#include "tool/tool_command.h"

#include <QString>

#include <optional>

namespace kwy::tool {

// export-png and import-png with --all: every layer of every vehicle as a
// sheet of its own in one folder, named F-V-LAYER after the numbers the
// options take ("0-1-2": fleet 0, vehicle 1, the normal layer).

inline constexpr char AllFlag[] = "all";

struct BatchSheet {
  int fleet = 0;
  int vehicle = 0;
  int layer = 0;
  bool operator==(const BatchSheet &) const = default;
};

// "0-1-2"
QString BatchSheetName(const BatchSheet &sheet);

// The sheet whose colour picture is called `fileName` ("0-1-2.png"), if it
// is one of these names.
std::optional<BatchSheet> BatchSheetOf(const QString &fileName);

// The usage error of a command given --all beside --fleet, --vehicle or
// --layer, or neither --all nor both of --fleet and --vehicle; nothing when
// the options name what to take one way or the other.
std::optional<int> RefuseMixedSelection(const ToolCommand &command, const ToolArgs &args);

} // namespace kwy::tool
