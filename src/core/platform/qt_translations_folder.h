#pragma once

#include <QString>

namespace kwy {

// The folder of the translations of Qt's own texts: where the Qt of the
// system keeps them (qt6-translations-l10n on Debian), or, on Windows, the
// "translations" folder that the installation puts beside the program.
QString QtTranslationsFolder();

} // namespace kwy
