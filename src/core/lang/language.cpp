#include "core/lang/language.h"

#include "core/lang/lang_file.h"
#include "core/lang/lang_format.h"
#include "core/lang/language_folder.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/prompt/prompter.h"

#include <QDir>
#include <QFileInfo>

namespace kwy {

namespace {
// The program's own texts: they are needed when no language file is there.
constexpr QLatin1String MissingTextCaption("KWY");
constexpr QLatin1String NoDefaultCaption("Error");
constexpr QLatin1String NoDefaultText("Can't load default language file: ");
constexpr QLatin1String NoDefaultTail(".\nProgram can't run without default language file.");
constexpr QLatin1String LangFilePattern("|*.lng");
} // namespace

Language::Language(Prompter &prompter, QObject *parent)
    : QObject(parent), prompter_(prompter), folder_(LanguageFolder()),
      langFile_(QString::fromLatin1(DefaultLangFile)),
      missingTextFormat_(DefaultMissingTextFormat.toString()) {}

QString Language::GetLangText(int number, LangEntry entry) {
  if (std::optional<QString> text = table_.Find(number, entry))
    return *text;
  if (!missingTextReported_) {
    // Set first: the box must not lead to a second one.
    missingTextReported_ = true;
    prompter_.Error(MissingTextCaption, FormatLangText(missingTextFormat_, number));
  }
  return u'#' + QString::number(number);
}

void Language::LoadLanguage(LangSource source) {
  const QString path = QDir(folder_).filePath(langFile_);
  LangFile file = ReadLangFile(path);
  if (file.Ok()) {
    table_.Assign(std::move(file.entries));
    missingTextFormat_ = GetLangText(texts::menu::MissingText, LangEntry::Consume);
    // Before the windows take their texts, so that Qt's parts of them speak
    // the same language. A file without the entry leaves Qt's English, with
    // no box: Qt's texts are no part of the program's.
    qtTranslation_.Use(
        table_.Find(texts::menu::QtLanguage, LangEntry::Consume).value_or(QString()));
    languageLoaded_ = true;
    emit Loaded();
    return;
  }
  if (source == LangSource::Default) {
    prompter_.Error(NoDefaultCaption,
                    NoDefaultText + QDir::toNativeSeparators(path) + NoDefaultTail);
    terminationRequested_ = true;
    return;
  }
  if (languageLoaded_) {
    prompter_.Error(GetLangText(texts::message::ErrorCaption),
                    FormatLangText(GetLangText(texts::message::CannotLoadLanguage), langFile_));
    return;
  }
  langFile_ = QString::fromLatin1(DefaultLangFile);
  LoadLanguage(LangSource::Default);
}

bool Language::ChooseLanguage() {
  FileDialogRequest request;
  request.title = GetLangText(texts::dialog::LanguageTitle);
  request.filter = GetLangText(texts::message::LanguageFilter) + LangFilePattern;
  request.folder = folder_;
  const std::optional<QString> chosen = prompter_.OpenFile(request);
  if (!chosen)
    return false;
  if (!LiesInFolder(*chosen, folder_)) {
    prompter_.Error(GetLangText(texts::message::ErrorCaption),
                    FormatLangText(GetLangText(texts::message::LanguageFolderOnly),
                                   QDir::toNativeSeparators(folder_)));
    return false;
  }
  // The name is kept even if the load fails; the next start then falls back
  // to the default file.
  langFile_ = QFileInfo(*chosen).fileName();
  LoadLanguage(LangSource::Chosen);
  return true;
}

} // namespace kwy
