#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kwy {

// Icon kinds and button sets of message boxes.
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
  QString title;
  // Pairs as the program writes them: "Documents|*.kwy|All files|*.*".
  QString filter;
  QString folder;               // initial folder
  QString fileName;             // proposed file name (save)
  QString defaultExtension;     // without dot, appended when the name has none (save)
  bool confirmOverwrite = true; // save: ask before replacing an existing file
};

struct ColorDialogRequest {
  std::uint32_t color = 0; // RGB with red in the low byte
  bool fullOpen = true;
  std::uint32_t customColors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

struct InputTextRequest {
  QString caption;
  QString prompt;
  QString text;      // initial text
  QString okCaption; // empty: the platform's own
  QString cancelCaption;
  int maxLength = 0; // 0: unlimited
};

// The recovery copies that ended runs left, as the restore dialog at the
// start lists them, and what the user chose there.
struct RecoveryCopyLine {
  QString document; // the document's file name
  QString folder;   // its folder; empty for a document never saved
  QString time;     // when the copy was made, as shown
  QString note;     // whether the file changed since, or why the copy cannot be restored
  bool restorable = true;
};

struct RecoveryRequest {
  QString caption;
  QString intro;
  QStringList columns; // the headings of document, folder, time and note
  QString restoreCaption;
  QString discardCaption;
  QString laterCaption;
  std::vector<RecoveryCopyLine> lines;
};

// Restore and Discard act on the lines chosen; Later (also closing the
// dialog) keeps every copy for the next start.
enum class RecoveryAction { Restore, Discard, Later };

struct RecoveryChoice {
  RecoveryAction action = RecoveryAction::Later;
  std::vector<int> lines; // indexes into the request's lines, ascending
};

// Every modal interaction of the program goes through this interface: the
// program shows real dialogs, tests answer from a script, and the command-line
// tool writes messages to stderr. No caller opens a dialog of its own.
class Prompter {
public:
  virtual ~Prompter() = default;

  virtual PromptAnswer Message(PromptIcon icon, PromptButtons buttons, const QString &caption,
                               const QString &text) = 0;
  // The text entered, or nothing on Cancel.
  virtual std::optional<QString> InputText(const InputTextRequest &request) = 0;
  virtual std::optional<QString> OpenFile(const FileDialogRequest &request) = 0;
  virtual std::optional<QString> SaveFile(const FileDialogRequest &request) = 0;
  virtual std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) = 0;
  virtual std::optional<QString> ChooseFolder(const QString &prompt, const QString &folder) = 0;
  virtual RecoveryChoice ChooseRecoveryCopies(const RecoveryRequest &request) = 0;

  // Short forms of the common boxes.
  void Error(const QString &caption, const QString &text) {
    Message(PromptIcon::Error, PromptButtons::Ok, caption, text);
  }
  void Inform(const QString &caption, const QString &text) {
    Message(PromptIcon::None, PromptButtons::Ok, caption, text);
  }

  // The window the boxes and dialogs shown now belong to, and stack above,
  // or null for the prompter's own; PromptOwner sets it for a while.
  QObject *Owner() const { return owner_; }
  QObject *SetOwner(QObject *owner) {
    QObject *previous = owner_;
    owner_ = owner;
    return previous;
  }

private:
  QPointer<QObject> owner_;
};

// While it lasts, every box and dialog the prompter shows belongs to `owner`:
// a dialog that asks something says so, so that the box stacks above it, not
// behind it with the main window.
class PromptOwner {
public:
  PromptOwner(Prompter &prompter, QObject *owner)
      : prompter_(prompter), previous_(prompter.SetOwner(owner)) {}
  ~PromptOwner() { prompter_.SetOwner(previous_); }
  PromptOwner(const PromptOwner &) = delete;
  PromptOwner &operator=(const PromptOwner &) = delete;

private:
  Prompter &prompter_;
  QPointer<QObject> previous_;
};

} // namespace kwy
