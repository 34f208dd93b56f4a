/*
 * Checks the way of a language file from raw bytes to numbered texts, and the table that looks
 * those texts up. Signature, encodings, line ends, skipped lines and escapes are tested on byte
 * and string literals, while one case goes through the disk for files that cannot be read or are
 * too large. The table is tested by itself on entries made by hand.
 */
#include "core/lang/lang_file.h"
#include "core/lang/lang_table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// An unusable file makes the calling test fail but does not stop it, as EXPECT_TRUE lets the
// function go on and return the entries.
QList<TLangStr> Entries(const QByteArray &bytes) {
  const LangFile file = ParseLangFile(bytes);
  EXPECT_TRUE(file.Ok());
  return file.entries;
}

} // namespace

TEST(LangFile, SignatureMustBeTheExactFirstLine) {
  struct Case {
    const char *bytes;
    bool usable;
  };
  const Case cases[] = {
      {"KWY31b0lng\n1\nx\n", true},   {"KWY31b0lng", true}, // no entries: an empty table
      {"KWY31b0lng \n1\nx\n", false}, {" KWY31b0lng\n1\nx\n", false}, {"kwy31b0lng\n1\nx\n", false},
      {"KWY31b0lng\t\n", false},      {"\nKWY31b0lng\n", false},      {"", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ParseLangFile(QByteArray(c.bytes)).Ok(), c.usable) << c.bytes;
}

TEST(LangFile, ByteOrderMarksAndAnsiFiles) {
  const QString text = QStringLiteral("KWY31b0lng\r\n7\r\nGröße\r\n");
  const QByteArray utf8 = "\xEF\xBB\xBF" + text.toUtf8();
  QByteArray le("\xFF\xFE", 2);
  QByteArray be("\xFE\xFF", 2);
  for (const QChar c : text) {
    // Each UTF-16 unit is split by hand: "ö", U+00F6, becomes F6 00 in the little-endian file and
    // 00 F6 in the big-endian one.
    le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
  }
  // The literal is split before the "e" because that is a hex digit too and would be taken into
  // the escape \xDF.
  const QByteArray ansi("KWY31b0lng\r\n7\r\nGr\xF6\xDF"
                        "e\r\n");
  for (const QByteArray &bytes : {utf8, le, be, ansi})
    EXPECT_EQ(Entries(bytes), (QList<TLangStr>{{7, QStringLiteral("Größe")}}));
  // Without its mark a UTF-16 file is not recognised.
  EXPECT_FALSE(ParseLangFile(le.sliced(2)).Ok());
}

TEST(LangFile, EntriesCommentsAndSkippedLines) {
  // The line after a number is its text whatever it looks like, so the comment-like line belongs
  // to 10, the empty one to 11 and "15" to 14. Where a number is expected, blank lines, comments
  // and lines such as "-1" or "13x" are passed over one at a time, and the next line is again
  // tried as a number.
  const QByteArray bytes = "KWY31b0lng\r\n"
                           "; a comment\r\n"
                           "\r\n"
                           "  \t\r\n"
                           "10\r"
                           "; a text, not a comment\n"
                           "  ; indented comment\r\n"
                           "11\n"
                           "\n"   // an empty text
                           "-1\n" // not a number: skipped alone
                           "twelve\n"
                           " 12 \n" // blanks around a number are fine
                           "  text with blanks  \r\n"
                           "13x\n"
                           "14\n"
                           "15\n" // the text of 14
                           "16";  // a number without a text
  const QList<TLangStr> expected = {{10, QStringLiteral("; a text, not a comment")},
                                    {11, QString()},
                                    {12, QStringLiteral("  text with blanks  ")},
                                    {14, QStringLiteral("15")}};
  EXPECT_EQ(Entries(bytes), expected);
}

TEST(LangFile, LineEnds) {
  EXPECT_EQ(SplitLangLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
  // The "\r\n" after the first "\n" ends an empty line. The line end at the very end starts no
  // further line, so there are three lines and not four.
  EXPECT_EQ(SplitLangLines(u"a\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
  // A lone line end makes one empty line, while an empty text has no lines at all.
  EXPECT_EQ(SplitLangLines(u"\n"), QStringList{""});
  EXPECT_TRUE(SplitLangLines(u"").isEmpty());
}

TEST(LangFile, Escapes) {
  struct Case {
    const char16_t *text;
    const char16_t *expanded;
  };
  // Just \n and \t in lower case are replaced, wherever they occur. In the path, "\new" becomes a
  // line break and "ew", "\tram" a tab and "ram", while "\data" and "\kwy" stay as they are.
  const Case cases[] = {
      {u"one\\ntwo", u"one\r\ntwo"},
      {u"a\\tb", u"a\tb"},
      {u"C:\\data\\new\\tram\\kwy", u"C:\\data\r\new\tram\\kwy"},
      {u"\\\\n", u"\\\r\n"}, // no escape for the backslash itself
      {u"\\N \\T \\x", u"\\N \\T \\x"},
      {u"end\\", u"end\\"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ExpandLangEscapes(c.text), QString::fromUtf16(c.expanded));
  // Parsing expands the escapes already, so the entries hold the finished text.
  EXPECT_EQ(Entries("KWY31b0lng\n1\nFolder:\\tC:\\kwy\\nLine\n").first().text,
            QStringLiteral("Folder:\tC:\\kwy\r\nLine"));
}

TEST(LangFile, ReadFromDisk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EQ(ReadLangFile(dir.filePath("none.lng")).status, LangFileStatus::CannotRead);
  // A folder in place of a file gives the same status as a missing file.
  EXPECT_EQ(ReadLangFile(dir.path()).status, LangFileStatus::CannotRead);

  QFile big(dir.filePath("big.lng"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write("KWY31b0lng\n");
  // Grows the file to one byte over the limit. Its signature is good, so the size alone is what
  // gets it refused.
  ASSERT_TRUE(big.resize(MaxLangFileSize + 1));
  big.close();
  EXPECT_EQ(ReadLangFile(big.fileName()).status, LangFileStatus::TooLarge);
}

TEST(LangTable, SortedLookupAndConsume) {
  LangTable table;
  EXPECT_FALSE(table.Find(1, LangEntry::Keep));
  // The entries come out of order and with a negative number; a caller need not sort them.
  table.Assign({{30, "thirty"}, {-5, "minus five"}, {10, "ten"}, {20, "twenty"}});
  EXPECT_EQ(table.Find(-5, LangEntry::Keep), QStringLiteral("minus five"));
  EXPECT_EQ(table.Find(20, LangEntry::Keep), QStringLiteral("twenty"));
  EXPECT_FALSE(table.Find(15, LangEntry::Keep));
  // Consume hands the text out and removes the entry, so the second lookup finds nothing. The
  // other three entries stay and are still found.
  EXPECT_EQ(table.Find(10, LangEntry::Consume), QStringLiteral("ten"));
  EXPECT_FALSE(table.Find(10, LangEntry::Consume));
  EXPECT_EQ(table.Find(30, LangEntry::Keep), QStringLiteral("thirty"));
  EXPECT_EQ(table.Entries().size(), 3);
}
