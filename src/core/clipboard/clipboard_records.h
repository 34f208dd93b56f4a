#pragma once

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/model/fleet.h"
#include "core/model/vehicle.h"

#include <memory>

namespace kwy {

// The clipboard's flat images of a vehicle ("KWY_Vehicle") and of a fleet
// with its vehicles ("KWY_Fleet"), little-endian, no signature or version:
//
//   vehicle: u16 length, side height, width, front height (normal layer),
//            u32 flags, u8 steam count, 9 x i16 steam (all of them),
//            5 x 81 UTF-16 units of information strings, 4 x i8 zoom file
//            positions (layer 0 fleet, vehicle, then layer 1), then for zoom
//            4 and zoom 2: u8 present, and when present u32 flags, u16 side
//            height, width, front height, 81 units of zoom text and the
//            layer's 16 whole buffers; last the normal layer's 16 buffers.
//   fleet:   33 UTF-16 units of name, u8 vehicle count, the vehicle records.
//
// Strings are zero-terminated blocks padded with zeros; buffers are every
// word of every view in memory order, whether or not the view exists.

inline constexpr qsizetype VehicleRecordFixedBytes = 847;
inline constexpr qsizetype ZoomLayerPartFixedBytes = 172;
inline constexpr qsizetype FleetRecordFixedBytes = 67;
// A fleet record counts its vehicles in one byte.
inline constexpr int MaxFleetRecordVehicles = 255;

qsizetype VehicleRecordSize(const TVehicle &vehicle);
void WriteVehicleRecord(ByteWriter &out, const TVehicle &vehicle);
// A new vehicle from the record at the reader's position, the reader left
// after it; null when the block is too short for the record it claims, or
// its sizes would put an extent outside its buffer. The vehicle has Number 0
// and keeps the record's ZoomFilePos; its zoom layers count as changed, so the
// next save writes their files.
std::unique_ptr<TVehicle> ReadVehicleRecord(ByteReader &in);

// The first MaxFleetRecordVehicles vehicles of the fleet go in.
qsizetype FleetRecordSize(const TFleet &fleet);
void WriteFleetRecord(ByteWriter &out, const TFleet &fleet);
// Null when the block is short or any vehicle record is refused.
std::unique_ptr<TFleet> ReadFleetRecord(ByteReader &in);

} // namespace kwy
