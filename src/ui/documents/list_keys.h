#pragma once

#include <QKeySequence>
#include <QList>

namespace kwy {

// The keys of the commands of the file and fleet windows' lists. F2 is Save,
// as designed, so Rename takes Shift+F2.
inline const QKeySequence OpenLineKey{Qt::Key_Enter};
// New Fleet and New Vehicle, before the selected line as the menus' items.
inline const QKeySequence NewLineKey{Qt::Key_Insert};
inline const QKeySequence RenameLineKey{Qt::SHIFT | Qt::Key_F2};
inline const QKeySequence CutLineKey{Qt::CTRL | Qt::Key_X};
inline const QKeySequence CopyLineKey{Qt::CTRL | Qt::Key_C};
inline const QKeySequence PasteLineKey{Qt::CTRL | Qt::Key_V};
inline const QKeySequence DeleteLineKey{Qt::Key_Delete};
// The train preview of the fleet shown or selected.
inline const QKeySequence TrainPreviewKey{Qt::CTRL | Qt::Key_T};
// The moves of a line, and the history of the document's lists with the keys
// of the editor's history (Ctrl+Y redoes as designed there, Ctrl+Shift+Z as
// in other programs).
inline const QKeySequence MoveLineUpKey{Qt::CTRL | Qt::Key_Up};
inline const QKeySequence MoveLineDownKey{Qt::CTRL | Qt::Key_Down};
inline const QKeySequence UndoListKey{Qt::CTRL | Qt::Key_Z};
inline const QList<QKeySequence> RedoListKeys{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};

} // namespace kwy
