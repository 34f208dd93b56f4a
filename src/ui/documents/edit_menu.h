#pragma once

#include "ui/common/lang_lookup.h"

class QAction;
class QMenu;

namespace kwy {

// A document window's Edit menu mirrors its popup menu. As the window is made
// every popup item, separators included, gets a copy at the end of `editMenu`
// with the same caption and short-cut that runs the popup item's command;
// after a language change only the captions are copied, position by position.
void BuildEditMenu(QMenu *popup, QMenu *editMenu, LanguageApply when);

// Every Edit menu item takes the enabled state of the popup item at the same
// position, once the popup's states have been computed.
void CopyEnabledStates(QMenu *popup, QMenu *editMenu);

// Shows a popup's default item the way menus show one: in bold.
void MarkDefaultItem(QAction *item);

} // namespace kwy
