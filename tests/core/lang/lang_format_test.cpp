/*
 * Runs formats and arguments through FormatLangText and compares the whole result, then checks
 * which kinds LangPlaceholders finds. Arguments are used up from left to right, and a placeholder
 * left without one stays in the text as written.
 */
#include "core/lang/lang_format.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(LangFormat, PlaceholdersAreReplacedInOrder) {
  struct Case {
    const char *format;
    QList<QVariant> args;
    const char *expected;
  };
  // A precision counts digits only, a zero-padded width counts the sign as well: -7 under %.3d
  // gives -007, -42 under %05d gives -0042. A number longer than its precision is not cut.
  const Case cases[] = {
      {"Save changes to %s?", {"a.kwy"}, "Save changes to a.kwy?"},
      {"%s %.5d", {"Reading", 42}, "Reading 00042"},
      {"%s %.5d", {"Reading", 123456}, "Reading 123456"},
      {"Untitled%02d.kwy", {7}, "Untitled07.kwy"},
      {"%i of %d", {1, -2}, "1 of -2"},
      {"[%5d|%-5d|%05d]", {42, 42, -42}, "[   42|42   |-0042]"},
      {"[%.3d]", {-7}, "[-007]"},
      {"[%6s|%-6s|%.2s]", {"ab", "ab", "abc"}, "[    ab|ab    |ab]"},
      {"100%% of %s", {"x"}, "100% of x"},
      {"%s and %s", {"one"}, "one and %s"}, // an argument short
      {"just text", {1, 2}, "just text"},   // surplus arguments
      {"%x %s 5% %", {"y"}, "%x y 5% %"},   // no placeholders
      {"%i", {"abc"}, "abc"},               // not a number
      {"%s", {17}, "17"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatLangText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected))
        << c.format;
  EXPECT_EQ(FormatLangText(u"Author: %s, built %s", QStringLiteral("A"), QStringLiteral("04.2011")),
            QStringLiteral("Author: A, built 04.2011"));
  // The precision is larger than a 32-bit int can hold; the result stops at 1000 characters.
  EXPECT_EQ(FormatLangText(u"%.1000000000000d", 1).size(), 1000);
}

TEST(LangFormat, PlaceholderKinds) {
  QList<LangArgKind> kinds;
  for (const LangPlaceholder &p : LangPlaceholders(u"%s %.5d %% %-3i %q %"))
    kinds.append(p.kind);
  // %% yields no kind at all, while %q and the single % at the end come back as Unknown.
  EXPECT_EQ(kinds,
            (QList<LangArgKind>{LangArgKind::String, LangArgKind::Integer, LangArgKind::Integer,
                                LangArgKind::Unknown, LangArgKind::Unknown}));
}
