#pragma once

#include "core/lang/language_folder.h"
#include "core/settings/list_pictures.h"
#include "core/settings/recent_files.h"
#include "core/settings/window_placement.h"

#include <QString>

#include <functional>
#include <optional>

namespace kwy {

class SettingsStore;

// Everything the program keeps between runs, under the value names H0 to H6
// (history), P1 (last document folder), P2 (last import folder), LangFile,
// WindowPos, SingleSel, PixelGrid, ListPictures, CodePage, MemoryBudget and
// RecoveryPause.
struct AppSettings {
  RecentFiles History;
  QString DocumentFolder;
  QString ImportDir;
  QString LangFile;
  std::optional<WindowPlacement> WindowPos;
  std::optional<bool> SingleSel;
  std::optional<bool> PixelGrid;
  // The pictures in the lists; DefaultListPictures while unset.
  std::optional<ListPictures> Pictures;
  // The ANSI page of the code page pair older files are read in, as the user
  // chose it; the system's suggestion while unset.
  std::optional<int> CodePage;
  // The memory one document may take, in MiB (SetMemoryBudget); only a
  // value the user put there, never written otherwise, and nothing unless it
  // is a whole number above 0.
  std::optional<int> MemoryBudgetMiB;
  // The pause after the last change before a document's recovery copy is
  // written, in milliseconds, 0 for no copies; the default while unset.
  // A value below 0 or not a whole number is left out.
  std::optional<int> RecoveryPause;
};

// Sets the program's memory budget from the settings: the budget they name,
// else the default share of the physical memory.
void ApplyMemoryBudget(const AppSettings &settings);

// Reads older files in the code pages the settings name, where they name one
// of the pairs; in the system's suggestion otherwise.
void ApplyCodePages(const AppSettings &settings);

// The MemoryBudget value of a store, for a program that keeps no other
// setting (kwytool): read only, and nothing from a store without one.
std::optional<int> StoredMemoryBudget(const SettingsStore &store);

// What a first start writes besides the empty history.
struct FirstValues {
  // Where the open, save and import dialogs start.
  QString folder;
  QString langFile;
};

// Reads the settings. An empty store is a first start: the first values are
// written (empty history, both folders and the language file as `first`
// gives them, asked only then) and then read like any others. A WindowPos,
// SingleSel, PixelGrid or
// ListPictures value that does not convert is left out.
AppSettings ReadSettings(SettingsStore &store, const std::function<FirstValues()> &first);

// Writes every value, WindowPos, SingleSel, PixelGrid and ListPictures only
// when set; reports whether the store took them.
bool WriteSettings(SettingsStore &store, const AppSettings &settings);

} // namespace kwy
