#pragma once

#include "core/recovery/recovery_keeper.h"
#include "ui/common/lang_lookup.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QMenu;

namespace kwy {

class DocumentShell;
class Language;
class Prompter;
class TFileForm;
struct LeftCopy;

// The recovery copies of the editor's documents: it watches each file
// window's document for its keeper (RecoveryKeeper), offers at the start
// the copies that runs which did not end cleanly left (the restore dialog,
// through the prompter), and adds the Options submenu that chooses the
// pause before a copy, or none; the choice is kept in the settings.
//
// A restored document opens in a new window under its own name, modified,
// so that Save writes it where it belongs; one never saved opens untitled.
class DocumentRecovery : public QObject {
  Q_OBJECT

public:
  // Makes a file window for a document: named by the path, or untitled.
  using WindowMaker = std::function<TFileForm *(const QString &path)>;

  // The pause when the settings name none, in milliseconds.
  static constexpr int DefaultPause = 30000;

  DocumentRecovery(const LangLookup &text, Prompter &prompter, Language &language,
                   DocumentShell &shell, WindowMaker newWindow, QMenu *options,
                   QObject *parent = nullptr);
  ~DocumentRecovery() override;

  // Watches the document of a file window just made.
  void Watch(TFileForm &form);
  // Shows the restore dialog when ended runs left copies, and does what the
  // user chooses there.
  void OfferLeftCopies();

  // The pause as the settings keep it: milliseconds, 0 for no copies,
  // nothing for the default.
  void SetPauseSetting(std::optional<int> pause);
  std::optional<int> PauseSetting() const { return pause_; }

  RecoveryKeeper &Keeper() { return keeper_; }

  QMenu *mRecovery = nullptr;

private:
  void CreateMenu(QMenu *options);
  void ApplyLanguage();
  void CheckPause();
  QString Text(int number) const;
  QString NoteOf(const LeftCopy &copy) const;
  void Restore(const LeftCopy &copy);
  void CopyFailed(const QString &path, FileProblem problem);

  LangLookup text_;
  Prompter &prompter_;
  DocumentShell &shell_;
  WindowMaker newWindow_;
  RecoveryKeeper keeper_;
  std::optional<int> pause_;
  std::map<const TFileForm *, int> watched_;
  QList<std::pair<QAction *, int>> pauseItems_; // with their pause, 0 for off
};

} // namespace kwy
