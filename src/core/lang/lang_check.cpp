/*
 * Checks language entries against the catalogue's required texts and gathers the findings as lines
 * of English. CheckLangFile reads a file and passes its entries to CheckLangEntries, which looks
 * for repeated numbers, then missing texts and wrong placeholders, then texts that must differ.
 * Placeholders are compared as short letter strings, which ArgsOf derives from a text and
 * DescribeArgs turns into readable form.
 */
#include "core/lang/lang_check.h"

#include "core/lang/designed_texts.h"
#include "core/lang/lang_file.h"
#include "core/lang/lang_format.h"
#include "core/lang/text_catalog.h"

#include <QHash>
#include <QMap>

namespace kwy {

namespace {

// The placeholders a text has, in the same letters; "?" for a "%" that starts
// none. Such a lone "%" matters only in a format text, where "%%" is meant.
QString ArgsOf(const QString &text, bool isFormat) {
  // Widths, flags and precisions are dropped and order is kept: "%5d of %s" gives "is".
  QString args;
  for (const LangPlaceholder &p : LangPlaceholders(text)) {
    switch (p.kind) {
    case LangArgKind::String: args += u's'; break;
    case LangArgKind::Integer: args += u'i'; break;
    case LangArgKind::Unknown:
      if (isFormat)
        args += u'?';
      break;
    }
  }
  return args;
}

// The argument letters of a RequiredText or of ArgsOf as placeholders ("%s",
// "%i", "a lone %" for "?"); "none" without any.
QString DescribeArgs(QStringView args) {
  QStringList names;
  for (const QChar a : args)
    names.append(a == u's'   ? QStringLiteral("%s")
                 : a == u'i' ? QStringLiteral("%i")
                             : QStringLiteral("a lone %"));
  return names.isEmpty() ? QStringLiteral("none") : names.join(u' ');
}

} // namespace

LangCheck CheckLangEntries(const QList<TLangStr> &entries, AddedTexts added) {
  LangCheck check;
  QStringList &problems = check.problems;
  QMap<std::int32_t, int> counts;
  QHash<std::int32_t, QString> texts;
  for (const TLangStr &entry : entries) {
    ++counts[entry.number];
    // A repeated number overwrites the earlier text, so the checks below see the last one.
    texts.insert(entry.number, entry.text);
  }
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > 1)
      problems.append(QStringLiteral("text %1 occurs %2 times").arg(it.key()).arg(it.value()));

  for (const RequiredText &required : RequiredTexts()) {
    const auto text = texts.constFind(required.number);
    if (text == texts.cend()) {
      if (IsDesignedText(required.number) || added == AddedTexts::AsProblems)
        problems.append(QStringLiteral("text %1 is missing").arg(required.number));
      else
        check.notes.append(
            QStringLiteral("text %1 is not translated, English is shown").arg(required.number));
      continue;
    }
    // Empty args mark a plain text, where "100 %" passes; in a format expecting "i", "%i of 100 %"
    // yields "i?" and is reported.
    const bool isFormat = *required.args != '\0';
    const QString found = ArgsOf(*text, isFormat);
    if (found != QLatin1String(required.args))
      problems.append(
          QStringLiteral("text %1 has placeholders %2, expected %3")
              .arg(required.number)
              .arg(DescribeArgs(found), DescribeArgs(QString::fromLatin1(required.args))));
  }

  // Each pair in a group is compared once. The contains() test keeps two absent texts, which both
  // read as empty, from counting as equal.
  for (const QList<std::int32_t> &group : DistinctTexts())
    for (qsizetype a = 0; a < group.size(); ++a)
      for (qsizetype b = a + 1; b < group.size(); ++b)
        if (texts.contains(group[a]) && texts.value(group[a]) == texts.value(group[b]))
          problems.append(
              QStringLiteral("texts %1 and %2 must differ").arg(group[a]).arg(group[b]));
  return check;
}

LangCheck CheckLangFile(const QString &path, AddedTexts added) {
  const LangFile file = ReadLangFile(path);
  // A file that cannot be used yields this single problem and no notes; its entries go unchecked.
  if (!file.Ok())
    return {{QStringLiteral("the file ") + DescribeLangFileStatus(file.status)}, {}};
  return CheckLangEntries(file.entries, added);
}

} // namespace kwy
