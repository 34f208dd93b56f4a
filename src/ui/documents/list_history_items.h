#pragma once

#include "core/lists/document_history.h"
#include "ui/common/lang_lookup.h"
#include "ui/common/menu_item.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/list_keys.h"

namespace kwy {

// What the file and fleet windows add alike for the history and order of
// their document's lists: Undo and Redo at the top of the window's Edit menu,
// before the copies of its popup, and the keys of Undo, Redo, Move Up and
// Move Down, which the window's list takes. `Window` has the items iUndo,
// iRedo, pMoveUp and pMoveDown and their handlers.
template <typename Window> void AddListHistoryItems(Window &window, DocumentListBox &list) {
  QMenu *menu = window.EditMenu();
  window.iUndo = AddMenuItem(menu, "iUndo", &window, &Window::iUndoClick);
  window.iRedo = AddMenuItem(menu, "iRedo", &window, &Window::iRedoClick);
  menu->addSeparator();
  list.AddKeyCommand(window.pMoveUp, {MoveLineUpKey}, [&window] { window.pMoveUpClick(); });
  list.AddKeyCommand(window.pMoveDown, {MoveLineDownKey}, [&window] { window.pMoveDownClick(); });
  list.AddKeyCommand(window.iUndo, {UndoListKey}, [&window] { window.iUndoClick(); });
  list.AddKeyCommand(window.iRedo, RedoListKeys, [&window] { window.iRedoClick(); });
}

// The language text that names a command of the lists.
int ListCommandText(ListCommand command);

// Undo or Redo of a window's Edit menu with its texts: its caption alone,
// and the format that names the step it acts on.
struct HistoryItem {
  QAction *item = nullptr;
  int caption = 0;
  int stepCaption = 0;
};

// Enables Undo and Redo as the history allows and names in their captions
// the step each would take back or make again ("Undo Move Down").
void NameHistoryItems(const DocumentHistory &history, const HistoryItem &undo,
                      const HistoryItem &redo, const LangLookup &text);

} // namespace kwy
