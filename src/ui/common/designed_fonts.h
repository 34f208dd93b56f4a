#pragma once

#include <QFont>

namespace kwy {

// The fixed-pitch face the designed lists ask for as "Courier New", at the
// designed pixel size and weight. Where that face is missing, the first of the
// system's fixed font and the common fixed-pitch families whose narrow and
// wide characters really advance alike: font files and fontconfig do not mark
// every fixed-pitch face as such.
QFont FixedPitchFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// The proportional face the designed panels ask for as "Tahoma", at the
// designed pixel size; where it is missing, the first proportional sans face
// of the system's font and the common families.
QFont PanelFont(int pixelSize);

} // namespace kwy
