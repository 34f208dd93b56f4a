#include "core/save/leftover_files.h"

#include "core/files/zoom_file_name.h"
#include "core/platform/file_facts.h"
#include "core/platform/file_replace.h"
#include "core/platform/path_compare.h"
#include "core/platform/regular_file.h"
#include "core/platform/save_steps.h"
#include "core/save/interrupted_save.h"
#include "core/save/journal_file.h"
#include "core/save/temporary_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace kwy {

namespace {

constexpr QChar TemporaryMark = u'~';
constexpr char TemporaryEnd[] = ".tmp";

// The names of every entry of the folder (files, links, folders and the
// rest), by the file system's rule, sorted: which names other files there
// could have given a temporary file.
QStringList SortedEntryKeys(const QString &folder) {
  QStringList keys;
  for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                    QDir::NoDotAndDotDot))
    keys << NameKey(name);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Whether a file other than `own` is named `stem` or `stem` and an
// extension: a file whose designed temporary name is ~STEM.tmp.
bool OtherFileNamed(const QStringList &keys, const QString &stem, const QSet<QString> &own) {
  const QString key = NameKey(stem);
  for (auto it = std::lower_bound(keys.begin(), keys.end(), key);
       it != keys.end() && it->startsWith(key); ++it)
    if (!own.contains(*it) && (it->size() == key.size() || it->at(key.size()) == u'.'))
      return true;
  return false;
}

// The temporary names the steps of every whole journal beside the document
// name: those files wait for a completion.
QSet<QString> NamedByJournals(const QString &documentPath, const FolderFiles &folder) {
  QSet<QString> named;
  for (const QString &path : JournalCandidates(documentPath, folder)) {
    if (!QFileInfo(path).isFile())
      continue;
    const FileBytes file = ReadRegularFile(path, MaxJournalFileBytes);
    SaveJournal journal;
    if (file.problem != FileProblem::None ||
        ReadJournal(file.bytes, journal) != JournalState::Complete)
      continue;
    for (const JournalStep &step : journal.steps)
      if (!step.temporary.isEmpty())
        named.insert(NameKey(step.temporary));
  }
  return named;
}

// What `name` holds as a temporary name: the name of the file it is for
// (without the mark and the end), or nothing.
std::optional<QString> InnerName(const QString &name) {
  if (!name.startsWith(TemporaryMark) || !name.endsWith(QLatin1String(TemporaryEnd)))
    return std::nullopt;
  return name.mid(1, name.size() - 1 - qsizetype(sizeof(TemporaryEnd) - 1));
}

} // namespace

int RemoveLeftovers(const QString &documentPath, const FolderFiles &folder) {
  if (!folder.Listed())
    return 0;
  const QString documentName = QFileInfo(documentPath).fileName();
  const QString designed = QFileInfo(TemporaryPath(documentPath)).fileName();
  const QSet<QString> waiting = NamedByJournals(documentPath, folder);
  const QStringList keys = SortedEntryKeys(QFileInfo(documentPath).absolutePath());
  int removed = 0;
  for (const QString &name : folder.Names()) {
    const std::optional<QString> inner = InnerName(name);
    if (!inner || waiting.contains(NameKey(name)))
      continue;
    QSet<QString> own{NameKey(documentName)};
    bool ours = IsTemporaryNameOf(name, designed);
    if (!ours) {
      // A zoom file's: ~set1-00-03.fz2.tmp, or with a part before .tmp.
      QString zoomName = *inner;
      if (const qsizetype dot = zoomName.lastIndexOf(u'.');
          dot > 0 && !ZoomFileOf(SiblingPath(documentPath, zoomName), documentPath))
        zoomName.truncate(dot);
      ours = ZoomFileOf(SiblingPath(documentPath, zoomName), documentPath) &&
             IsTemporaryNameOf(name, QFileInfo(ZoomTemporaryPath(zoomName)).fileName());
      own.insert(NameKey(zoomName));
    }
    if (!ours || OtherFileNamed(keys, *inner, own))
      continue;
    const QString path = SiblingPath(documentPath, name);
    if (!IsOwnRegularFile(path) || RemoveFile(path) != FileProblem::None)
      continue;
    PassSaveStep();
    ++removed;
  }
  return removed;
}

} // namespace kwy
