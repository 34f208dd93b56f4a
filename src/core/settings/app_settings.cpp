/*
 * Moves the program's settings between an AppSettings and a SettingsStore, and applies two of them
 * to the running program. ReadSettings fills an empty store before reading, so a first start takes
 * the same path as later ones. Values that may be missing are optionals: reading leaves them unset
 * when absent or rejected, and the Apply functions then choose the fallback. Reading does not
 * apply anything; the caller does that.
 */
#include "core/settings/app_settings.h"

#include "core/platform/code_page.h"
#include "core/platform/memory.h"
#include "core/platform/settings_store.h"

namespace kwy {

namespace {

// Reading and writing share these names; changing one leaves the value already stored under the
// old name unread.
const QString DocumentFolderName = QStringLiteral("P1");
const QString ImportDirName = QStringLiteral("P2");
const QString LangFileName = QStringLiteral("LangFile");
const QString WindowPosName = QStringLiteral("WindowPos");
const QString SingleSelName = QStringLiteral("SingleSel");
const QString PixelGridName = QStringLiteral("PixelGrid");
const QString ListPicturesName = QStringLiteral("ListPictures");
const QString CodePageName = QStringLiteral("CodePage");
const QString MemoryBudgetName = QStringLiteral("MemoryBudget");
const QString RecoveryPauseName = QStringLiteral("RecoveryPause");

QString HistoryName(int index) { return QStringLiteral("H%1").arg(index); }

// The optional values are left out, so that their defaults apply until something sets them.
void WriteFirstValues(SettingsStore &store, const FirstValues &first) {
  for (int i = 0; i < HistorySize; ++i)
    store.SetString(HistoryName(i), QString());
  store.SetString(DocumentFolderName, first.folder);
  store.SetString(ImportDirName, first.folder);
  store.SetString(LangFileName, first.langFile);
  store.Sync();
}

} // namespace

AppSettings ReadSettings(SettingsStore &store, const std::function<FirstValues()> &first) {
  if (!store.Exists())
    WriteFirstValues(store, first());
  AppSettings settings;
  for (int i = 0; i < HistorySize; ++i)
    settings.History.SetEntry(i, store.String(HistoryName(i)));
  settings.DocumentFolder = store.String(DocumentFolderName);
  settings.ImportDir = store.String(ImportDirName);
  settings.LangFile = store.String(LangFileName);
  if (const auto pos = store.Binary(WindowPosName))
    settings.WindowPos = DecodeWindowPlacement(*pos);
  if (const auto single = store.Integer(SingleSelName))
    settings.SingleSel = *single != 0;
  if (const auto grid = store.Integer(PixelGridName))
    settings.PixelGrid = *grid != 0;
  // The range is checked before the cast, so a stored number that is no ListPictures never becomes
  // one.
  if (const auto pictures = store.Integer(ListPicturesName); pictures && IsListPictures(*pictures))
    settings.Pictures = ListPictures(*pictures);
  // Taken unchecked: ApplyCodePages looks the number up, and one that names no pair falls back to
  // the suggestion yet stays in the settings.
  settings.CodePage = store.Integer(CodePageName);
  settings.MemoryBudgetMiB = StoredMemoryBudget(store);
  // 0 is kept, as it means no copies; -1 leaves the pause unset.
  if (const auto pause = store.Integer(RecoveryPauseName); pause && *pause >= 0)
    settings.RecoveryPause = pause;
  return settings;
}

std::optional<int> StoredMemoryBudget(const SettingsStore &store) {
  const std::optional<int> mib = store.Integer(MemoryBudgetName);
  if (mib && *mib > 0)
    return mib;
  return std::nullopt;
}

void ApplyCodePages(const AppSettings &settings) {
  const CodePagePair *pair = settings.CodePage ? FindCodePagePair(*settings.CodePage) : nullptr;
  UseCodePages(pair ? *pair : SuggestedCodePages());
}

void ApplyMemoryBudget(const AppSettings &settings) {
  // MiB to bytes: 512 becomes 536870912. Widening before the shift matters, as 4096 MiB would not
  // fit in 32 bits. An unset budget is passed as 0.
  SetMemoryBudget(settings.MemoryBudgetMiB ? std::uint64_t(*settings.MemoryBudgetMiB) << 20 : 0);
}

bool WriteSettings(SettingsStore &store, const AppSettings &settings) {
  for (int i = 0; i < HistorySize; ++i)
    store.SetString(HistoryName(i), settings.History[i]);
  store.SetString(DocumentFolderName, settings.DocumentFolder);
  store.SetString(ImportDirName, settings.ImportDir);
  store.SetString(LangFileName, settings.LangFile);
  // From here on an unset value is skipped, not erased: what the store already holds under its
  // name stays and is read again next time.
  if (settings.SingleSel)
    store.SetInteger(SingleSelName, *settings.SingleSel ? 1 : 0);
  if (settings.PixelGrid)
    store.SetInteger(PixelGridName, *settings.PixelGrid ? 1 : 0);
  if (settings.Pictures)
    store.SetInteger(ListPicturesName, int(*settings.Pictures));
  if (settings.CodePage)
    store.SetInteger(CodePageName, *settings.CodePage);
  if (settings.WindowPos)
    store.SetBinary(WindowPosName, EncodeWindowPlacement(*settings.WindowPos));
  if (settings.MemoryBudgetMiB)
    store.SetInteger(MemoryBudgetName, *settings.MemoryBudgetMiB);
  if (settings.RecoveryPause)
    store.SetInteger(RecoveryPauseName, *settings.RecoveryPause);
  // The result is that of Sync alone; the calls above are not checked one by one.
  return store.Sync();
}

} // namespace kwy
