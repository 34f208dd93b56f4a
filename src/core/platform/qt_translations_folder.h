#pragma once

#include <QString>

namespace kwy {

// The folder of the translations of Qt's own texts: where the Qt of the
// system keeps them (qt6-translations-l10n on Debian), or, on Windows, the
// "translations" folder that the installation puts beside the program
// (where there is none, the one Qt's deployment names in its qt.conf).
QString QtTranslationsFolder();

} // namespace kwy
