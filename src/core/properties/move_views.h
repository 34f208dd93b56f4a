#pragma once

#include "core/model/vehicle.h"

namespace kwy {

// Shifting the pictures of the end views (front S, rear N) up or down by n
// rows, carrying rows across the joint with their roofs (roof S, roof N): the
// last p used rows of each roof move along. The extra end views of a layer
// with them (extra front N below front S, extra rear S below rear N) move by
// the same rows, so they stay aligned with the shared front height: down,
// they take the rows of their main end view's roof exactly as that view does;
// up, they give nothing to the roof (the main end view's rows go there) and
// their freed rows become transparent.

// Which way the end views move.
enum class MoveDirection { Up, Down };

// The used rows of a roof view in the layer: Length x s / 2.
int RoofRows(const TVehicle &vehicle, int layer);

// Whether a move of n rows is possible in the layer: down while the new front
// height stays within 14 x s rows, up while at least two rows remain.
bool MoveAllowed(const TVehicle &vehicle, int layer, int n, MoveDirection direction);

// Whether p roof rows can move along: 0 <= p and p + n <= the roof's used rows.
bool RoofPartAllowed(const TVehicle &vehicle, int layer, int n, int p);

// Moves the pixels; both checks above must hold. Returns the new front height
// (the old one -n or +n, kept within 2 x s to 14 x s); the caller applies it.
int MoveFrontRearViews(TVehicle &vehicle, int layer, int n, int p, MoveDirection direction);

} // namespace kwy
