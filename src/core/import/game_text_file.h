#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace kwy {

// The game's text files (kolp.ini and the text tables) are 16-bit
// little-endian text whose first unit, the byte-order mark, is skipped
// unchecked. Lines end in CR LF; a last line may have none, and the line end
// is dropped whatever form it takes (CR LF, LF, or the end of the file). A
// line longer than MaxGameLineLength characters continues as the next line.
// Lines whose first character is ";" are comments and are left out.
inline constexpr int MaxGameLineLength = 1023;

QStringList ReadGameTextLines(QByteArrayView bytes);

// The language entry of kolp.ini: the value of the first line beginning with
// "sprache_f=" in any letter case. It names the text table inside the
// installation folder, so only a plain file name is taken; an empty value, one
// holding a folder separator or a drive, "." and ".." count as no entry.
std::optional<QString> LanguageEntry(const QStringList &iniLines);

} // namespace kwy
