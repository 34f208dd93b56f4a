#pragma once

#include <QString>
#include <QStringList>

namespace kwy {

// The names by which the user tells the open documents apart, one for each
// path of `paths` (a named document's full path, or an untitled document's
// name alone), in their order. A document's name is its file name; where
// other documents have the same file name, the shortest end of its folder
// that none of theirs ends in goes before it: docs/example.kwy and
// docs2/example.kwy (with the system's separator). Names that still repeat,
// the same path twice, are then numbered (NumberRepeatedNames).
QStringList DocumentNames(const QStringList &paths);

// Every name that repeats one before it gets " (2)", " (3)", ... by the
// number of times it was there before: a, a, a gives a, a (2), a (3).
QStringList NumberRepeatedNames(const QStringList &names);

} // namespace kwy
