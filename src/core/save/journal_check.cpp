/*
 * Turns the steps of a journal read from disk into tasks with full paths, or refuses the journal.
 * CheckJournal matches the document's name, then passes each step to CheckStep, which sorts the
 * final name into document or zoom file, resolves the file to replace and tests the temporary
 * file. One refused step refuses the whole journal, and these checks change nothing on disk.
 */
#include "core/save/journal_check.h"

#include "core/files/zoom_file_name.h"
#include "core/platform/file_facts.h"
#include "core/platform/file_replace.h"
#include "core/platform/path_compare.h"
#include "core/save/temporary_names.h"

#include <QFileInfo>

namespace kwy {

namespace {

bool SameName(const QString &a, const QString &b) { return NameKey(a) == NameKey(b); }

bool IsZoomFile(const QString &path, const QString &documentPath) {
  return ZoomFileOf(path, documentPath).has_value();
}

// Whether a save could have given the temporary file of `target` the name
// `name`.
bool IsTemporaryNameOf(const QString &name, const QString &target, TemporaryName temporaryName) {
  // Qualified because this overload hides the two-argument one from unqualified lookup.
  return kwy::IsTemporaryNameOf(name, QFileInfo(temporaryName(target)).fileName());
}

// The file a rename or copy replaces: the final path itself, or where the
// user's own link there leads; empty for anyone else's link, or one that
// leads nowhere.
QString TargetOf(const QString &finalPath, JournalTarget target) {
  if (target == JournalTarget::AtName)
    return finalPath;
  if (!IsOwnLink(finalPath))
    return {};
  return QFileInfo(finalPath).canonicalFilePath();
}

bool Taken(const QString &path) {
  const QFileInfo info(path);
  // exists() follows links and is false for a dangling one, so isSymLink() is asked too.
  return info.exists() || info.isSymLink();
}

std::optional<JournalTask> CheckStep(const QString &documentPath, const JournalStep &step) {
  if (!IsBareFileName(step.final))
    return std::nullopt;
  const QString finalPath = SiblingPath(documentPath, step.final);
  const bool document = SameName(step.final, QFileInfo(documentPath).fileName());
  const bool zoom = !document && IsZoomFile(finalPath, documentPath);
  if (step.action == JournalAction::Delete) {
    // The document itself is never accepted for deletion, only a zoom file.
    if (!zoom || !step.temporary.isEmpty() || step.target != JournalTarget::AtName)
      return std::nullopt;
    return JournalTask{step.action, {}, finalPath};
  }
  if (!(document || zoom) || !IsBareFileName(step.temporary))
    return std::nullopt;
  // Through a link, the temporary name and folder follow the link's target: set1.kwy leading to
  // /b/real.kwy needs /b/~real.tmp or one of its other names.
  const QString target = TargetOf(finalPath, step.target);
  if (target.isEmpty() ||
      !IsTemporaryNameOf(step.temporary, target, document ? TemporaryPath : ZoomTemporaryPath))
    return std::nullopt;
  const QString temporary = SiblingPath(target, step.temporary);
  // A missing temporary file passes: its step was done before the cut, and completion skips it.
  if (Taken(temporary) && !IsOwnRegularFile(temporary))
    return std::nullopt;
  return JournalTask{step.action, temporary, target};
}

} // namespace

std::optional<std::vector<JournalTask>> CheckJournal(const QString &documentPath,
                                                     const SaveJournal &journal) {
  if (!SameName(journal.document, QFileInfo(documentPath).fileName()))
    return std::nullopt;
  std::vector<JournalTask> tasks;
  tasks.reserve(journal.steps.size());
  for (const JournalStep &step : journal.steps) {
    std::optional<JournalTask> task = CheckStep(documentPath, step);
    if (!task)
      return std::nullopt;
    tasks.push_back(std::move(*task));
  }
  return tasks;
}

} // namespace kwy
