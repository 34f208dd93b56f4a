#pragma once

#include "core/lang/lang_table.h"
#include "core/lang/qt_translation.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace kwy {

class Prompter;

// The format of the missing-text message until a language file supplies its
// own (texts::menu::MissingText).
inline constexpr QStringView DefaultMissingTextFormat = u"LNG: Can't find text #%i";

// Which file LoadLanguage reads: the one chosen (or kept in the settings), or
// the default one, without which the program cannot run.
enum class LangSource { Chosen, Default };

// The program's language: the table of numbered texts, the language file it
// came from and the rules for loading and choosing one. Every caption and
// message of the program is a numbered text looked up here.
//
// The language knows no window. After each successful load it puts Qt's own
// texts into the language the file names (text QtLanguage) and emits loaded();
// the main window sets its own texts there with consuming lookups and then
// has every open window take the new texts.
class Language : public QObject {
  Q_OBJECT

public:
  // The folder starts as LanguageFolder() and the file as the default one.
  explicit Language(Prompter &prompter, QObject *parent = nullptr);

  // The text with `number`. A consumed entry leaves the table, so a
  // later lookup finds nothing until the next load. A number that is not in
  // the table gives "#" and the number; the first such miss of a run is
  // reported in an error box.
  QString GetLangText(int number, LangEntry entry = LangEntry::Keep);

  // Loads `langFile()` from `folder()` and, on success, emits loaded(). When
  // the file is unusable: for the default file the program cannot go on (an error
  // box, then terminationRequested()); after an earlier successful load the
  // user is told and the current texts stay; at start-up the default file is
  // tried instead, without a message.
  void LoadLanguage(LangSource source);

  // The Options, Language command: lets the user pick a language file, which
  // must lie in folder(), and loads it. Returns true when a load was tried.
  bool ChooseLanguage();

  QString Folder() const { return folder_; }
  void SetFolder(const QString &folder) { folder_ = folder; }
  // File name, without folder, of the language file; kept in the settings.
  QString LangFileName() const { return langFile_; }
  void SetLangFileName(const QString &name) { langFile_ = name; }

  bool LanguageLoaded() const { return languageLoaded_; }
  bool MissingTextReported() const { return missingTextReported_; }
  QString MissingTextFormat() const { return missingTextFormat_; }
  // Set when the default language file could not be loaded: the application
  // is to end.
  bool TerminationRequested() const { return terminationRequested_; }

  const LangTable &Table() const { return table_; }
  // The language of Qt's own texts, which follows each load.
  const QtTranslation &Translation() const { return qtTranslation_; }

signals:
  void Loaded();

private:
  Prompter &prompter_;
  LangTable table_;
  QtTranslation qtTranslation_;
  QString folder_;
  QString langFile_;
  QString missingTextFormat_;
  bool missingTextReported_ = false;
  bool languageLoaded_ = false;
  bool terminationRequested_ = false;
};

} // namespace kwy
