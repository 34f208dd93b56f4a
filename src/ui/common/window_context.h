#pragma once

#include "ui/common/lang_lookup.h"

#include <QString>

class QWidget;

namespace kwy {

class DocumentShell;
class ImportDestination;
class Prompter;
class TMoveForm;
class TSteamForm;
class ToolPanel;

// The editors' move and steam points dialogs, made once at start-up after the
// main window; null until then.
struct EditorDialogs {
  TMoveForm *move = nullptr;
  TSteamForm *steam = nullptr;
};

// What the shell hands the windows it holds in place of itself: each takes
// the parts it uses. The shell makes it once and outlives every window.
struct WindowContext {
  LangLookup text;
  Prompter &prompter;
  // The main window, parent of the dialogs made once.
  QWidget &frame;
  // The tool and colour panel all vehicle editors share.
  ToolPanel &panel;
  const EditorDialogs &dialogs;
  DocumentShell &shell;
  ImportDestination &imports;

  // A language text, left in the table.
  QString Text(int number) const { return text(number, LangEntry::Keep); }
};

} // namespace kwy
