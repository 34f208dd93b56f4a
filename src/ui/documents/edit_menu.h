#pragma once

#include "ui/common/lang_lookup.h"

class QAction;
class QMenu;

namespace kwy {

// A document window's Edit menu mirrors its popup menu. As the window is made
// every popup item, separators included, gets a copy at the end of `editMenu`
// with the same caption and keys that runs the popup item's command, under
// the popup item's name. After a language change the captions are
// copied again, item by item through their names, so that the Edit menu may
// hold items of its own beside the copies.
void BuildEditMenu(QMenu *popup, QMenu *editMenu, LanguageApply when);

// Every copy in the Edit menu takes the enabled state of its popup item, once
// the popup's states have been computed.
void CopyEnabledStates(QMenu *popup, QMenu *editMenu);

// Shows a popup's default item the way menus show one: in bold.
void MarkDefaultItem(QAction *item);

} // namespace kwy
