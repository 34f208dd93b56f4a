/*
 * Decodes the game's 16-bit text files into lines and finds the text table's name among those of
 * the ini file. ReadGameTextLines cuts the text at line feeds and passes each line to AddLine,
 * which splits and filters it. LanguageEntry works on the finished list.
 */
#include "core/import/game_text_file.h"

namespace kwy {

namespace {

constexpr QLatin1StringView LanguageKey("sprache_f=");

void AddLine(QStringList &lines, QStringView line) {
  // A long line is split into pieces as a fixed-size line buffer would read it.
  do {
    // The ";" test applies to each piece, not just to the start of the line. 2000 characters give
    // pieces of 1023 and 977; an empty line passes once and is added.
    const QStringView piece = line.first(qMin<qsizetype>(line.size(), MaxGameLineLength));
    if (!piece.startsWith(u';'))
      lines.append(piece.toString());
    line = line.sliced(piece.size());
  } while (!line.isEmpty());
}

bool IsPlainFileName(QStringView name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(u':');
}

} // namespace

QStringList ReadGameTextLines(QByteArrayView bytes) {
  const qsizetype units = bytes.size() / 2;
  // qMax covers input of fewer than two bytes. An odd last byte is ignored, so 7 bytes give 3
  // units and 2 characters.
  QString text(qMax<qsizetype>(units - 1, 0), Qt::Uninitialized);
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  for (qsizetype i = 1; i < units; ++i)
    text[i - 1] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));

  QStringList lines;
  QStringView rest(text);
  while (!rest.isEmpty()) {
    const qsizetype end = rest.indexOf(u'\n');
    QStringView line = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QStringView() : rest.sliced(end + 1);
    if (line.endsWith(u'\r'))
      line.chop(1);
    AddLine(lines, line);
  }
  return lines;
}

std::optional<QString> LanguageEntry(const QStringList &iniLines) {
  for (const QString &line : iniLines) {
    if (!line.startsWith(LanguageKey, Qt::CaseInsensitive))
      continue;
    const QString value = line.mid(LanguageKey.size());
    if (IsPlainFileName(value))
      return value;
    // The first matching line decides: an unusable value ends the search.
    return std::nullopt;
  }
  return std::nullopt;
}

} // namespace kwy
