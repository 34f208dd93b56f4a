#pragma once

#include "core/model/fleet.h"
#include "core/settings/list_pictures.h"

#include <QImage>

namespace kwy {

// The pictures beside the lines of the file and fleet windows: a vehicle's
// left side view, and a fleet's vehicles as a train strip, both by day in the
// normal layer at ListPictureZoom(size), painted as TrainPicture paints them
// (so an editor box at that zoom shows the same pixels) and transparent
// around. Layers not made yet are read once and left as the document holds
// them: a list shows every vehicle of a document. Null for
// ListPictures::Off and for a vehicle or fleet without a side view to show.
QImage VehicleListPicture(const TVehicle &vehicle, ListPictures size);
// The strip begins with the fleet's first vehicle and ends after at most
// ListStripWidth screen pixels, as far as a list line shows it.
inline constexpr int ListStripWidth = 2048;
QImage FleetListPicture(const TFleet &fleet, ListPictures size);

// The height every picture of that size fits in: the tallest side view.
int ListPictureHeight(ListPictures size);

} // namespace kwy
