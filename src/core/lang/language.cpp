#include "core/lang/language.h"

#include "core/lang/designed_texts.h"
#include "core/lang/lang_file.h"
#include "core/lang/lang_format.h"
#include "core/lang/language_folder.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/lang/text_catalog.h"
#include "core/prompt/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kwy {

namespace {
// The program's own texts: they are needed when no language file is there.
constexpr QLatin1String MissingTextCaption("KWY");
constexpr QLatin1String NoDefaultCaption("Error");
constexpr QLatin1String NoDefaultText("Can't load default language file: ");
constexpr QLatin1String NoDefaultTail(".\nProgram can't run without default language file.");
constexpr QLatin1String LangFilePattern("|*.lng");

// A file made for the designed catalogue lacks the texts the program added
// since; the default file's English stands in for each of them, without a
// box. A designed text it lacks stays missing.
void AddEnglishOfAddedTexts(QList<TLangStr> &entries, const QString &defaultPath) {
  QSet<std::int32_t> present;
  for (const TLangStr &entry : entries)
    present.insert(entry.number);
  QSet<std::int32_t> wanted;
  for (const RequiredText &required : RequiredTexts())
    if (!present.contains(required.number) && !IsDesignedText(required.number))
      wanted.insert(required.number);
  if (wanted.isEmpty())
    return;
  const LangFile english = ReadLangFile(defaultPath);
  for (const TLangStr &entry : english.entries)
    if (wanted.remove(entry.number))
      entries.append(entry);
}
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
    AddEnglishOfAddedTexts(file.entries,
                           QDir(folder_).filePath(QString::fromLatin1(DefaultLangFile)));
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
