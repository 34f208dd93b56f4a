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

// The same for commands that can take every vehicle instead (--all): the
// fleet and vehicle not required, and the layer without a default, so that
// the command tells whether any was given.
inline constexpr ToolOption ChosenFleetOption = {.name = FleetName,
                                                 .description = "the fleet, from 0",
                                                 .kind = OptionKind::Number,
                                                 .valueName = "F",
                                                 .low = 0,
                                                 .high = 0xFFFF};
inline constexpr ToolOption ChosenVehicleOption = {.name = VehicleName,
                                                   .description =
                                                       "the vehicle in the fleet, from 0",
                                                   .kind = OptionKind::Number,
                                                   .valueName = "V",
                                                   .low = 0,
                                                   .high = 0xFFFF};
inline constexpr ToolOption ChosenLayerOption = {
    .name = LayerName,
    .description = "0 zoom 4, 1 zoom 2, 2 the normal scale (default 2)",
    .kind = OptionKind::Number,
    .valueName = "L",
    .low = 0,
    .high = LayerCount - 1};

// The layer the options name: --layer, or the normal layer.
inline int ChosenLayer(const ToolArgs &args) {
  return args.values.contains(QLatin1String(LayerName)) ? args.Number(LayerName) : LayerNormal;
}

// The document `given`, opened for the vehicle and layer the options name.
inline std::optional<OpenedVehicle> OpenNamedVehicle(const QString &given, const ToolArgs &args,
                                                     VehicleUse use) {
  return OpenVehicleOrReport(given, args.Number(FleetName), args.Number(VehicleName),
                             ChosenLayer(args), use);
}

} // namespace kwy::tool
