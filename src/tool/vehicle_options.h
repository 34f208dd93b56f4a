#pragma once

#include "core/model/vehicle.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <optional>

namespace kwy::tool {

// The options that name one layer of one vehicle of a document, the same in
// every command that takes them (render, export-png, import-png).
inline constexpr char FleetName[] = "fleet";
inline constexpr char VehicleName[] = "vehicle";
inline constexpr char LayerName[] = "layer";

inline constexpr ToolOption FleetOption =
    RequiredNumber(FleetName, "F", 0, 0xFFFF, "the fleet, from 0");
inline constexpr ToolOption VehicleOption =
    RequiredNumber(VehicleName, "V", 0, 0xFFFF, "the vehicle in the fleet, from 0");
inline constexpr ToolOption LayerOption = OptionalNumber(
    LayerName, "L", 0, LayerCount - 1, LayerNormal, "0 zoom 4, 1 zoom 2, 2 the normal scale");

// The document `given`, opened for the vehicle and layer the options name.
inline std::optional<OpenedVehicle> OpenNamedVehicle(const QString &given, const ToolArgs &args) {
  return OpenVehicleOrReport(given, args.Number(FleetName), args.Number(VehicleName),
                             args.Number(LayerName));
}

} // namespace kwy::tool
