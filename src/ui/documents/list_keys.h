#pragma once

#include <QKeySequence>

namespace kwy {

// The keys of the commands of the file and fleet windows' lists. F2 is Save,
// as designed, so Rename takes Shift+F2.
inline const QKeySequence OpenLineKey{Qt::Key_Enter};
inline const QKeySequence RenameLineKey{Qt::SHIFT | Qt::Key_F2};
inline const QKeySequence CutLineKey{Qt::CTRL | Qt::Key_X};
inline const QKeySequence CopyLineKey{Qt::CTRL | Qt::Key_C};
inline const QKeySequence PasteLineKey{Qt::CTRL | Qt::Key_V};
inline const QKeySequence DeleteLineKey{Qt::Key_Delete};

} // namespace kwy
