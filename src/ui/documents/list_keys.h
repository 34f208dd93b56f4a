#pragma once

#include <QKeySequence>
#include <QList>

namespace kwy {

// The keys of the commands of the file and fleet windows' lists: the moves of
// a line, and the history of the document's lists with the keys of the
// editor's history (Ctrl+Y redoes as designed there, Ctrl+Shift+Z as in
// other programs).
inline const QKeySequence MoveLineUpKey{Qt::CTRL | Qt::Key_Up};
inline const QKeySequence MoveLineDownKey{Qt::CTRL | Qt::Key_Down};
inline const QKeySequence UndoListKey{Qt::CTRL | Qt::Key_Z};
inline const QList<QKeySequence> RedoListKeys{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};

} // namespace kwy
