/*
 * Turns the state of the document's list history into the captions and enabled state of the Undo
 * and Redo items. Each item gets the command its direction would act on, and that command's text
 * goes into the item's caption. Nothing here watches the history, so the items are right only
 * until the history or the language changes and NameHistoryItems runs again.
 */
#include "ui/documents/list_history_items.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/history.h"

#include <QAction>

namespace kwy {

namespace {

// No command means there is no step to take: the item is disabled and shows its plain caption,
// with no step named.
void NameItem(const HistoryItem &item, std::optional<ListCommand> command, const LangLookup &text) {
  item.item->setEnabled(command.has_value());
  const QString caption = command ? FormatLangText(text(item.stepCaption, LangEntry::Keep),
                                                   text(ListCommandText(*command), LangEntry::Keep))
                                  : text(item.caption, LangEntry::Keep);
  SetItemCaption(item.item, caption);
}

} // namespace

int ListCommandText(ListCommand command) {
  switch (command) {
  case ListCommand::NewFleet: return texts::history::NewFleet;
  case ListCommand::RenameFleet: return texts::history::RenameFleet;
  case ListCommand::CutFleet: return texts::history::CutFleet;
  case ListCommand::PasteFleet: return texts::history::PasteFleet;
  case ListCommand::DeleteFleet: return texts::history::DeleteFleet;
  case ListCommand::MoveUp: return texts::history::MoveUp;
  case ListCommand::MoveDown: return texts::history::MoveDown;
  case ListCommand::MoveFleet: return texts::history::MoveFleet;
  case ListCommand::ImportFleets: return texts::history::ImportFleets;
  case ListCommand::DropFleet: return texts::history::DropFleet;
  case ListCommand::NewVehicle: return texts::history::NewVehicle;
  case ListCommand::CutVehicle: return texts::history::CutVehicle;
  case ListCommand::PasteVehicle: return texts::history::PasteVehicle;
  case ListCommand::DeleteVehicle: return texts::history::DeleteVehicle;
  case ListCommand::MoveVehicle: return texts::history::MoveVehicle;
  case ListCommand::ImportVehicle: return texts::history::ImportVehicle;
  case ListCommand::DropVehicle: return texts::history::DropVehicle;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers that
  // warn of unhandled enumerators can report a new command.
  return texts::history::NewFleet;
}

void NameHistoryItems(const DocumentHistory &history, const HistoryItem &undo,
                      const HistoryItem &redo, const LangLookup &text) {
  NameItem(undo, history.UndoCommand(), text);
  NameItem(redo, history.RedoCommand(), text);
}

} // namespace kwy
