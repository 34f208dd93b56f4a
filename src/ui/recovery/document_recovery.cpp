/*
 * Keeps recovery copies of open documents and offers the copies left behind to the user. Watch
 * ties a file window's signals to the keeper, which does the copying at the pace SetPauseSetting
 * gives it. OfferLeftCopies takes the left copies from the keeper's store, lists them and discards
 * or restores the chosen ones. Restore opens a window for a copy and lets the keeper carry on with
 * it under the id Watch stored in watched_, so a new window has to be watched before Restore looks
 * it up.
 */
#include "ui/recovery/document_recovery.h"

#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/language.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/recovery.h"
#include "core/prompt/prompter.h"
#include "core/recovery/recovery_copy.h"
#include "core/recovery/recovery_store.h"
#include "ui/common/document_shell.h"
#include "ui/common/menu_item.h"
#include "ui/documents/file_form.h"

#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <chrono>

namespace kwy {

namespace {

// The pauses the menu offers, in seconds.
constexpr int MenuPauses[] = {10, 30, 60, 120};
// Five minutes; it goes to the keeper with whatever pause is set.
constexpr std::chrono::milliseconds LongestWait{300000};

} // namespace

DocumentRecovery::DocumentRecovery(const LangLookup &text, Prompter &prompter, Language &language,
                                   DocumentShell &shell, WindowMaker newWindow, QMenu *options,
                                   QObject *parent)
    : QObject(parent), text_(text), prompter_(prompter), shell_(shell),
      newWindow_(std::move(newWindow)), keeper_(RecoveryRoot()) {
  // The menu has to exist before SetPauseSetting below, which checks the item of the pause. Its
  // captions are empty until ApplyLanguage runs, as it does at each Loaded signal.
  CreateMenu(options);
  connect(&language, &Language::Loaded, this, &DocumentRecovery::ApplyLanguage);
  connect(&keeper_, &RecoveryKeeper::CopyFailed, this,
          [this](int, const QString &path, FileProblem problem) { CopyFailed(path, problem); });
  SetPauseSetting(std::nullopt);
}

DocumentRecovery::~DocumentRecovery() = default;

QString DocumentRecovery::Text(int number) const { return text_(number, LangEntry::Keep); }

void DocumentRecovery::CreateMenu(QMenu *options) {
  mRecovery = options->addMenu(QString());
  mRecovery->setObjectName("mRecovery");
  // An action group is exclusive by default, so picking one pause unchecks the one before.
  auto *group = new QActionGroup(mRecovery);
  const auto add = [&](const QString &name, int pause) {
    QAction *item = mRecovery->addAction(QString());
    item->setObjectName(name);
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, pause] { SetPauseSetting(pause); });
    pauseItems_.append({item, pause});
  };
  add(QStringLiteral("iRecoveryOff"), 0);
  // The name carries seconds and the setting milliseconds: 30 gives iRecovery30 with a pause of
  // 30000.
  for (const int seconds : MenuPauses)
    add(QStringLiteral("iRecovery%1").arg(seconds), seconds * 1000);
}

void DocumentRecovery::ApplyLanguage() {
  mRecovery->setTitle(Text(texts::recovery::Menu));
  for (const auto &[item, pause] : pauseItems_)
    SetItemCaption(item, pause == 0
                             ? Text(texts::recovery::Off)
                             : FormatLangText(Text(texts::recovery::AfterPause), pause / 1000));
}

// No value means the user has set nothing and DefaultPause applies; 0 is a setting of its own and
// turns the copying off by giving the keeper no timing. The value is kept as it came, so "not set"
// stays distinct from a chosen pause equal to the default.
void DocumentRecovery::SetPauseSetting(std::optional<int> pause) {
  pause_ = pause;
  const int milliseconds = pause.value_or(DefaultPause);
  keeper_.SetTiming(milliseconds == 0 ? std::nullopt
                                      : std::optional<RecoveryTiming>(RecoveryTiming{
                                            std::chrono::milliseconds(milliseconds), LongestWait}));
  CheckPause();
}

void DocumentRecovery::CheckPause() {
  // A pause the settings hold that the menu does not offer checks no item.
  const int pause = pause_.value_or(DefaultPause);
  // setChecked does not emit triggered, so this does not call SetPauseSetting again.
  for (const auto &[item, itemPause] : pauseItems_)
    item->setChecked(itemPause == pause);
}

void DocumentRecovery::Watch(TFileForm &form) {
  // The keeper gets functions rather than a copy of the document, so it reads the form's state at
  // the time it asks. They refer to the form itself and must not be called once it is gone, hence
  // the Closed and Release calls below.
  const int id = keeper_.Watch({[&form]() -> const TDocument & { return form.Document(); },
                                [&form] { return form.InfoText(); }});
  watched_[&form] = id;
  connect(&form, &TFileForm::Changed, this, [this, id] { keeper_.Changed(id); });
  connect(&form, &TFileForm::Stored, this, [this, id] { keeper_.Stored(id); });
  connect(&form, &TFileForm::Closed, this, [this, id, key = &form] {
    keeper_.Closed(id);
    watched_.erase(key);
  });
  // A window that goes without closing keeps its copy.
  connect(&form, &QObject::destroyed, this, [this, id, key = &form] {
    // By the time destroyed is emitted the TFileForm part no longer exists, so the pointer serves
    // only as a key and is not followed. After a normal close this runs as well, and the erase
    // then finds nothing.
    keeper_.Release(id);
    watched_.erase(key);
  });
}

// A refusal outweighs the state of the file on disk: the disk is looked at only for a copy without
// a problem. The note is empty when that copy's file is unchanged as well.
QString DocumentRecovery::NoteOf(const LeftCopy &copy) const {
  const CopyRefusal &refusal = copy.refusal;
  switch (refusal.problem) {
  case CopyProblem::None: break;
  case CopyProblem::NoManifest: return Text(texts::recovery::NoCopy);
  case CopyProblem::Unreadable: {
    QString note = FormatLangText(Text(texts::recovery::UnreadableCopy), refusal.file);
    // A problem without a text of its own gives 0, and the note then ends after the file's name.
    if (const int reason = FileProblemText(refusal.fileProblem))
      note += u' ' + FormatLangText(Text(reason), refusal.offset);
    return note;
  }
  case CopyProblem::Foreign: return Text(texts::recovery::ForeignCopy);
  case CopyProblem::NewerVersion: return Text(texts::recovery::NewerCopy);
  case CopyProblem::Damaged:
    return FormatLangText(Text(texts::recovery::DamagedCopy), refusal.offset);
  case CopyProblem::FileDamaged:
    return FormatLangText(Text(texts::recovery::DamagedCopyFile), refusal.file);
  }
  switch (copy.disk) {
  case DiskChange::Untitled: return Text(texts::recovery::NeverSaved);
  case DiskChange::Changed: return Text(texts::recovery::SavedSince);
  case DiskChange::Gone: return Text(texts::recovery::GoneSince);
  case DiskChange::Same: break;
  }
  return {};
}

// Shows the list until the user settles it; only a No to the discard question brings it up again,
// built anew from the same copies. The lines are added in the order of `copies`, and that list is
// not changed in the loop, so the line numbers in the answer serve directly as indexes into it.
void DocumentRecovery::OfferLeftCopies() {
  RecoveryStore &store = keeper_.Store();
  std::vector<LeftCopy> copies = store.TakeLeftCopies();
  while (!copies.empty()) {
    RecoveryRequest request;
    request.caption = Text(texts::recovery::Caption);
    request.intro = Text(texts::recovery::Intro);
    request.columns = {Text(texts::recovery::DocumentColumn), Text(texts::recovery::FolderColumn),
                       Text(texts::recovery::TimeColumn), Text(texts::recovery::NoteColumn)};
    request.restoreCaption = Text(texts::recovery::Restore);
    request.discardCaption = Text(texts::recovery::Discard);
    request.laterCaption = Text(texts::recovery::Later);
    for (const LeftCopy &copy : copies) {
      const RecoveryManifest &m = copy.manifest;
      RecoveryCopyLine line;
      line.restorable = bool(copy.refusal);
      line.document = QFileInfo(m.fileName).fileName();
      // A copy that cannot say whose it is is named by its own folder.
      if (m.fileName.isEmpty())
        line.folder = QDir::toNativeSeparators(copy.folder);
      else if (m.named)
        line.folder = QDir::toNativeSeparators(QFileInfo(m.fileName).absolutePath());
      // A copy without a time leaves the column blank instead of showing a date in 1970.
      if (m.copyTime > 0)
        line.time =
            QDateTime::fromMSecsSinceEpoch(m.copyTime).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
      line.note = NoteOf(copy);
      request.lines.push_back(line);
    }
    const RecoveryChoice choice = prompter_.ChooseRecoveryCopies(request);
    // An answer with no lines chosen counts as Later, whatever button was used.
    if (choice.action == RecoveryAction::Later || choice.lines.empty())
      break;
    if (choice.action == RecoveryAction::Discard) {
      // The work in them is gone for good: asked once more, and a No goes
      // back to the list.
      if (prompter_.Message(PromptIcon::Warning, PromptButtons::YesNo,
                            Text(texts::message::QuestionCaption),
                            FormatLangText(Text(texts::recovery::DiscardQuestion),
                                           int(choice.lines.size()))) != PromptAnswer::Yes)
        continue;
      for (const int line : choice.lines)
        RemoveRecoveryCopy(copies[std::size_t(line)].folder);
    } else {
      for (const int line : choice.lines)
        Restore(copies[std::size_t(line)]);
    }
    break;
  }
  // What was not chosen is offered again at the next start.
  store.ReleaseLeft();
}

void DocumentRecovery::Restore(const LeftCopy &copy) {
  // The copy is read in full only now, so one that was listed without a problem can still fail
  // here. The message then gives the reason of this reading: NoteOf gets the listed copy with the
  // new refusal put in.
  CopyRead read = ReadRecoveryCopy(copy.folder);
  if (!read.document) {
    LeftCopy refused = copy;
    refused.refusal = read.refusal;
    prompter_.Error(Text(texts::message::ErrorCaption),
                    FormatLangText(Text(texts::recovery::RestoreFailed),
                                   QFileInfo(copy.manifest.fileName).fileName()) +
                        u'\n' + NoteOf(refused));
    return;
  }
  TDocument &doc = *read.document;
  // A document that was never named opens its window with an empty path. If no window comes, the
  // copy stays where it is.
  TFileForm *form = newWindow_(doc.Named ? doc.FileName : QString());
  if (!form)
    return;
  form->TakeRecovered(doc);
  // The form is in the map only if Watch was called for it while the window was made. Otherwise
  // the document is open, but its copy is not taken over.
  const auto watched = watched_.find(form);
  if (watched == watched_.end())
    return;
  // The copy becomes this run's copy of the document, so that a crash from
  // now on still finds it; where it cannot be moved, a new one is written.
  const QString adopted = keeper_.Store().Adopt(copy.folder);
  if (adopted.isEmpty())
    keeper_.Changed(watched->second);
  else
    keeper_.Adopt(watched->second, adopted, read.manifest);
}

void DocumentRecovery::CopyFailed(const QString &path, FileProblem problem) {
  QString text = FormatLangText(Text(texts::recovery::CopyFailed), QDir::toNativeSeparators(path));
  // As in NoteOf, 0 means there is no text for the problem, and the message names just the path.
  if (const int reason = FileProblemText(problem))
    text += u' ' + Text(reason);
  // A failed copy is told in the status line only, so no dialog interrupts the editing.
  shell_.ShowStatusMessage(text);
}

} // namespace kwy
