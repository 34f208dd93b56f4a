#pragma once

#include "core/model/vehicle.h"
#include "core/properties/size_limits.h"
#include "core/properties/steam_points.h"

#include <functional>

namespace kwy {

// The size of `kind` as the Size page shows it for `layer`: the length scaled
// by the layer (it is kept in normal pixels), the others as they are.
int ShownSize(const TVehicle &vehicle, int layer, SizeKind kind);

// A value typed, stepped or wheeled to, as the Size page takes it: into the
// layer's limits and onto the steps the arrows make from the smallest size (a
// value between two steps takes the lower one).
int SnappedSize(SizeKind kind, int layer, int value);

// How an edit of a size ended: nothing to change, changed, or refused by the
// steam points (the vehicle as it was).
enum class SizeEditOutcome { Unchanged, Changed, Refused };

// What a new length asks about a steam point it affects, one point at a time
// and in slot order: SteamFit::Beyond is told (the point lies at or past the
// new end, so the length is refused whatever the answer), SteamFit::Overlaps
// asked (true shortens the point's area to end with the vehicle, false refuses
// the length).
using SteamLengthQuestion = std::function<bool(SteamFit)>;

// Sets the size of `kind` in `layer` to the shown value `value` (snapped
// first), the one way every edit of the Size page goes, whether typed,
// stepped with the arrows or keys, or wheeled: a new length is checked against
// the steam points first, and only the one size changes. The length changes
// only in the normal layer; it is held by the zoom files too, which are then
// marked for writing.
SizeEditOutcome EditSize(TVehicle &vehicle, int layer, SizeKind kind, int value,
                         const SteamLengthQuestion &ask);

} // namespace kwy
