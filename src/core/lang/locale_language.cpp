/*
 * Picks a language file for a locale by reading the files of a folder in name order and comparing
 * the Qt language each one names. A full match ends the search; a match of language alone is
 * remembered, and the default file name is the last resort.
 */
#include "core/lang/locale_language.h"

#include "core/lang/lang_file.h"
#include "core/lang/language_folder.h"
#include "core/lang/texts/menu.h"

#include <QDir>

#include <algorithm>

namespace kwy {

namespace {

// The Qt language a language file names, or "" for none.
QString QtLanguageOf(const QString &path) {
  const LangFile file = ReadLangFile(path);
  if (!file.Ok())
    return {};
  const auto entry = std::find_if(file.entries.begin(), file.entries.end(), [](const TLangStr &e) {
    return e.number == texts::menu::QtLanguage;
  });
  return entry == file.entries.end() ? QString() : entry->text.trimmed();
}

} // namespace

QString LanguageFileOfLocale(const QString &folder, const QLocale &locale) {
  const QString name = locale.name();
  const QString language = name.section(u'_', 0, 0);
  QString sameLanguage;
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
  for (const QString &file : files) {
    const QString qtLanguage = QtLanguageOf(QDir(folder).filePath(file));
    if (qtLanguage.isEmpty())
      continue;
    if (qtLanguage.compare(name, Qt::CaseInsensitive) == 0)
      return file;
    // Only the first such file is kept, and the loop goes on: for pt_BR, a later "pt_BR" file
    // still beats an earlier "pt" one.
    if (sameLanguage.isEmpty() &&
        qtLanguage.section(u'_', 0, 0).compare(language, Qt::CaseInsensitive) == 0)
      sameLanguage = file;
  }
  return sameLanguage.isEmpty() ? QString::fromLatin1(DefaultLangFile) : sameLanguage;
}

} // namespace kwy
