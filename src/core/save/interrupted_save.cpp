#include "core/save/interrupted_save.h"

#include "core/platform/file_facts.h"
#include "core/platform/file_replace.h"
#include "core/platform/path_compare.h"
#include "core/platform/regular_file.h"
#include "core/platform/save_steps.h"
#include "core/save/journal_check.h"
#include "core/save/journal_file.h"

#include <QFileInfo>

namespace kwy {

namespace {

// Does what is left of the tasks: a temporary file still there has not taken
// its place yet. None, or why a task failed.
FileProblem Complete(const std::vector<JournalTask> &tasks) {
  for (const JournalTask &task : tasks) {
    if (task.action == JournalAction::Delete) {
      if (!QFileInfo(task.target).exists() && !QFileInfo(task.target).isSymLink())
        continue;
      if (const FileProblem problem = RemoveFile(task.target); problem != FileProblem::None)
        return problem;
      PassSaveStep();
      continue;
    }
    if (!IsOwnRegularFile(task.temporary))
      continue;
    if (task.action == JournalAction::Rename) {
      if (const FileProblem problem = MoveIntoPlace(task.temporary, task.target);
          problem != FileProblem::None)
        return problem;
      PassSaveStep();
      continue;
    }
    if (const FileProblem problem = CopyIntoPlace(task.temporary, task.target);
        problem != FileProblem::None)
      return problem;
    PassSaveStep();
    if (const FileProblem problem = RemoveFile(task.temporary); problem != FileProblem::None)
      return problem;
    PassSaveStep();
  }
  return FileProblem::None;
}

bool Ours(const SaveJournal &journal, const QString &documentPath) {
  return NameKey(journal.document) == NameKey(QFileInfo(documentPath).fileName());
}

} // namespace

QStringList JournalCandidates(const QString &documentPath, const FolderFiles &folder) {
  const QString designed = JournalPath(documentPath);
  QStringList paths;
  if (folder.Listed()) {
    const QString designedName = QFileInfo(designed).fileName();
    for (const QString &name : folder.Names())
      if (IsTemporaryNameOf(name, designedName))
        paths << SiblingPath(documentPath, name);
    return paths;
  }
  // A folder one may enter but not list: the names asked for one by one.
  paths << designed;
  for (int n = 1; n <= OldNumberedNameTries; ++n)
    paths << OtherTemporaryName(designed, n);
  return paths;
}

InterruptedSave FinishInterruptedSave(const QString &documentPath, const FolderFiles &folder) {
  InterruptedSave result;
  for (const QString &path : JournalCandidates(documentPath, folder)) {
    // Someone else's file or a link under the name is never read.
    if (!folder.Contains(QFileInfo(path).fileName()) || !IsOwnRegularFile(path))
      continue;
    const FileBytes file = ReadRegularFile(path, MaxJournalFileBytes);
    SaveJournal journal;
    const JournalState state = file.problem == FileProblem::None ? ReadJournal(file.bytes, journal)
                                                                 : JournalState::NotAJournal;
    if (state == JournalState::Torn &&
        (journal.document.isEmpty() || Ours(journal, documentPath))) {
      if (RemoveJournal(path) == FileProblem::None)
        result.folderChanged = true;
      continue;
    }
    if (state != JournalState::Complete)
      continue;
    const std::optional<std::vector<JournalTask>> tasks = CheckJournal(documentPath, journal);
    if (!tasks)
      continue;
    result.folderChanged = true;
    FileProblem problem = Complete(*tasks);
    if (problem == FileProblem::None) {
      // The journal that the document's folder loses next must not outlast
      // what links led into other folders.
      QStringList targets;
      for (const JournalTask &task : *tasks)
        targets << task.target;
      FlushOtherFolders(documentPath, targets);
      problem = RemoveJournal(path);
    }
    if (problem != FileProblem::None) {
      result.problem = problem;
      result.journal = path;
      return result;
    }
    FlushFolder(documentPath);
  }
  return result;
}

} // namespace kwy
