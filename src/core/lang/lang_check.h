#pragma once

#include "core/lang/lang_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kwy {

// Whether a language file serves this program, as a list of problems, one line
// each; empty when there is none. A file must hold every text the program uses
// (RequiredTexts), each number once, its format texts with exactly the
// placeholders they are formatted with (and the other texts with none), and
// different texts where the program tells texts apart.
QStringList CheckLangEntries(const QList<TLangStr> &entries);
// The same for a file, after its signature line.
QStringList CheckLangFile(const QString &path);

} // namespace kwy
