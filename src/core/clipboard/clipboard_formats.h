#pragma once

namespace kwy {

// The program's clipboard formats. The data goes under these plain names: Qt
// registers a plain name with the Windows clipboard unchanged and offers it on
// X11 as a target of that name, so the blocks exchange with any program that
// registered the same names.
inline constexpr char VehicleFormat[] = "KWY_Vehicle"; // clipboard_records.h
inline constexpr char FleetFormat[] = "KWY_Fleet";     // clipboard_records.h
inline constexpr char ImageFormat[] = "KWY_Image";     // image_block.h

} // namespace kwy
