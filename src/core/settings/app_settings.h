#pragma once

#include "core/lang/language_folder.h"
#include "core/settings/recent_files.h"
#include "core/settings/window_placement.h"

#include <QString>

#include <optional>

namespace kwy {

class SettingsStore;

// Everything the program keeps between runs, under the value names H0 to H6
// (history), P1 (last document folder), P2 (last import folder), LangFile,
// WindowPos, SingleSel and PixelGrid.
struct AppSettings {
  RecentFiles History;
  QString DocumentFolder;
  QString ImportDir;
  QString LangFile;
  std::optional<WindowPlacement> WindowPos;
  std::optional<bool> SingleSel;
  std::optional<bool> PixelGrid;
};

// Reads the settings. An empty store is a first start: the first values are
// written (empty history, both folders `programFolder`, the default language
// file) and then read like any others. A WindowPos, SingleSel or PixelGrid
// value that does not convert is left out.
AppSettings ReadSettings(SettingsStore &store, const QString &programFolder);

// Writes every value, WindowPos, SingleSel and PixelGrid only when set;
// reports whether the store took them.
bool WriteSettings(SettingsStore &store, const AppSettings &settings);

} // namespace kwy
