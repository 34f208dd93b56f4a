#pragma once

#include "core/lang/lang_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kwy {

// What a check finds, one line each: problems, which keep the file from
// serving, and notes, which do not.
struct LangCheck {
  QStringList problems;
  QStringList notes;
};

// How a missing text that the program added beyond the designed catalogue
// counts: a note (the program shows its English), or a problem, for the
// program's own files, which hold every text.
enum class AddedTexts { AsNotes, AsProblems };

// Whether a language file serves this program. A file must hold every
// designed text the program uses (RequiredTexts, IsDesignedText), each number
// once, its format texts with exactly the placeholders they are formatted with
// (and the other texts with none), and different texts where the program
// tells texts apart. The same holds for the added texts it has.
LangCheck CheckLangEntries(const QList<TLangStr> &entries,
                           AddedTexts added = AddedTexts::AsNotes);
// The same for a file, after its signature line.
LangCheck CheckLangFile(const QString &path, AddedTexts added = AddedTexts::AsNotes);

} // namespace kwy
