#pragma once

#include <QByteArray>

namespace kwy {

// A palette picture may hold indexes beyond its colour table, which name
// no colour; Qt's reader turns each into index 0, a colour of the table (in
// a type picture, the one of Normal). WithFullColourTable fills
// its table up to what its bit depth can index with a colour that is
// almost wholly transparent: a type picture then refuses those pixels as
// colours outside the palette and a colour picture as partly transparent
// pixels, each with its coordinates. Anything else (a picture of another
// kind, a full table, chunks that do not add up) is given back as it is.
QByteArray WithFullColourTable(const QByteArray &png);

} // namespace kwy
