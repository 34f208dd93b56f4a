#pragma once

class QAction;
class QMenu;

namespace kwy {

// A document window's Edit menu mirrors its popup menu. With `create` every
// popup item, separators included, gets a copy at the end of `editMenu` with
// the same caption and short-cut that runs the popup item's command;
// otherwise only the captions are copied, position by position.
void BuildEditMenu(QMenu *popup, QMenu *editMenu, bool create);

// Every Edit menu item takes the enabled state of the popup item at the same
// position, once the popup's states have been computed.
void CopyEnabledStates(QMenu *popup, QMenu *editMenu);

// Shows a popup's default item the way menus show one: in bold.
void MarkDefaultItem(QAction *item);

} // namespace kwy
