#pragma once

#include "core/lang/lang_table.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kwy {

// A language file (".lng") is a text file:
//
//   KWY31b0lng          signature, exactly, on the first line
//   ; a comment         skipped, like blank lines, while a number is looked for
//   15                  a number line ...
//   &New                ... and the text line right after it, taken unchanged
//
// Lines end in CR LF, CR or LF. A byte-order mark selects UTF-8, UTF-16 LE or
// UTF-16 BE; without one the file is in the ANSI code page. A candidate number
// line that is no decimal integer (or is -1) is skipped alone. In a text "\n"
// stands for CR LF and "\t" for a tab; every other backslash stays.
inline constexpr QStringView LangSignature = u"KWY31b0lng";

// Language files are a few dozen kilobytes; anything far larger is not one and
// is refused before it is read.
inline constexpr qint64 MaxLangFileSize = 4 * 1024 * 1024;

enum class LangFileStatus { Ok, CannotRead, TooLarge, NoSignature };

struct LangFile {
  LangFileStatus status = LangFileStatus::CannotRead;
  QList<TLangStr> entries; // in file order

  bool Ok() const { return status == LangFileStatus::Ok; }
};

// The text of a file's bytes, by its byte-order mark (which is dropped).
QString DecodeLangBytes(QByteArrayView bytes);
// Lines split at CR LF, CR or LF; a line end at the very end starts no line.
QStringList SplitLangLines(QStringView text);
// "\n" to CR LF and "\t" to a tab.
QString ExpandLangEscapes(QStringView text);

LangFile ParseLangFile(QByteArrayView bytes);
LangFile ReadLangFile(const QString &path);

// What a status means, completing "the file ...".
QString DescribeLangFileStatus(LangFileStatus status);

} // namespace kwy
