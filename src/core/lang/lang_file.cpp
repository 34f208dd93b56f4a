/*
 * Reads a language file into numbered entries. The bytes pass through a size-limited read,
 * decoding by byte-order mark, splitting into lines and a parse that pairs each number line with
 * the line after it, whose escapes are expanded last. A failure at the read or at the signature
 * ends the work with a status and no entries; odd lines after the signature are passed over
 * without an error.
 */
#include "core/lang/lang_file.h"

#include "core/platform/code_page.h"
#include "core/platform/regular_file.h"

#include <QStringDecoder>

namespace kwy {

namespace {

QString Decode(QByteArrayView bytes, QStringConverter::Encoding encoding) {
  // The mark has been taken off already; a second one would be text.
  QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

// Blanks and control characters at both ends removed.
QStringView TrimControls(QStringView line) {
  qsizetype begin = 0;
  qsizetype end = line.size();
  while (begin < end && line[begin].unicode() <= u' ')
    ++begin;
  while (end > begin && line[end - 1].unicode() <= u' ')
    --end;
  return line.mid(begin, end - begin);
}

// Marks a candidate line that is not a number.
constexpr std::int32_t NoNumber = -1;

std::int32_t NumberOfLine(QStringView trimmed) {
  bool ok = false;
  // The conversion also fails for a value outside the range of int, so such a line is skipped like
  // any other that is no number.
  const int number = trimmed.toInt(&ok, 10);
  return ok ? number : NoNumber;
}

} // namespace

QString DecodeLangBytes(QByteArrayView bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return Decode(bytes.sliced(3), QStringConverter::Utf8);
  if (bytes.startsWith("\xFF\xFE"))
    return Decode(bytes.sliced(2), QStringConverter::Utf16LE);
  if (bytes.startsWith("\xFE\xFF"))
    return Decode(bytes.sliced(2), QStringConverter::Utf16BE);
  return FromAnsi(bytes);
}

QStringList SplitLangLines(QStringView text) {
  QStringList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines.append(text.mid(start, i - start).toString());
    // CR LF must count as one line end. Taken as two it would put an empty line after each number,
    // and the parser would take that as the text. "a\r\n\nb" gives "a", "" and "b".
    i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size())
    lines.append(text.mid(start).toString());
  return lines;
}

QString ExpandLangEscapes(QStringView text) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A doubled backslash has no meaning of its own: the first is copied, and the second still
    // forms an escape with an "n" or "t" after it.
    if (text[i] == u'\\' && i + 1 < text.size()) {
      if (text[i + 1] == u'n') {
        result += u"\r\n";
        ++i;
        continue;
      }
      if (text[i + 1] == u't') {
        result += u'\t';
        ++i;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

LangFile ParseLangFile(QByteArrayView bytes) {
  const QStringList lines = SplitLangLines(DecodeLangBytes(bytes));
  // The empty test comes first because first() needs a line to return. The comparison is with the
  // untrimmed line, so even a trailing blank makes the signature fail.
  if (lines.isEmpty() || lines.first() != LangSignature)
    return {LangFileStatus::NoSignature, {}};
  LangFile file{LangFileStatus::Ok, {}};
  qsizetype i = 1;
  while (i < lines.size()) {
    // Only the candidate number line is trimmed; the text below is taken from the original line
    // and keeps its blanks.
    const QStringView trimmed = TrimControls(lines[i]);
    if (trimmed.isEmpty() || trimmed.startsWith(u';')) {
      ++i;
      continue;
    }
    const std::int32_t number = NumberOfLine(trimmed);
    if (number == NoNumber) {
      ++i;
      continue;
    }
    if (i + 1 >= lines.size())
      break; // a number on the last line has no text
    file.entries.append({number, ExpandLangEscapes(lines[i + 1])});
    // Stepping over both lines keeps a text from being taken for a number or a comment. The lines
    // "15", "16", "17", "&Open" give text 15 as "16" and text 17 as "&Open".
    i += 2;
  }
  return file;
}

LangFile ReadLangFile(const QString &path) {
  // A pipe or a device is refused unread: a language file is read at start,
  // before the window shows, and must never wait.
  const FileBytes file = ReadRegularFile(path, MaxLangFileSize);
  if (file.problem == FileProblem::TooLarge)
    return {LangFileStatus::TooLarge, {}};
  if (file.problem != FileProblem::None)
    return {LangFileStatus::CannotRead, {}};
  return ParseLangFile(file.bytes);
}

QString DescribeLangFileStatus(LangFileStatus status) {
  switch (status) {
  case LangFileStatus::Ok: return QStringLiteral("usable");
  case LangFileStatus::CannotRead: return QStringLiteral("cannot be read");
  case LangFileStatus::TooLarge: return QStringLiteral("is too large to be a language file");
  case LangFileStatus::NoSignature:
    return QStringLiteral("does not start with the line ") + LangSignature.toString();
  }
  return {};
}

} // namespace kwy
