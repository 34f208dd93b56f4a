#pragma once

#include <QLocale>
#include <QString>

namespace kwy {

// The language file of `folder` that speaks the language of `locale`, for
// a first start: the one whose Qt language (text QtLanguage, "de", "pt_BR")
// is the locale's name, else the first, in the order of the file names,
// whose Qt language has the locale's language; the default file where none
// does. Only the file name, without the folder.
QString LanguageFileOfLocale(const QString &folder, const QLocale &locale);

} // namespace kwy
