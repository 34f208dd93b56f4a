/*
 * Follows the game's text files from raw UTF-16 bytes to lines, and from lines either to the
 * language entry of the ini file or to a table of numbered texts. Comment lines are dropped in the
 * first stage, so the later ones can rely on number and text lying next to each other. The tests
 * fix what happens to odd input at each stage: overlong lines, refused file names, numbers out of
 * range and a number without its text.
 */
#include "core/import/game_text_file.h"
#include "core/import/game_texts.h"

#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kwy;

TEST(GameTextFile, LinesLoseTheirEndsAndComments) {
  const QString longLine(1500, u'x');
  struct Case {
    const char *name;
    QStringList lines;
    QString lineEnd;
    bool endLast;
    QStringList expected;
  };
  // An empty line is kept, since it may be the text of a number. A line of 1500 characters is
  // split at MaxGameLineLength and its rest becomes a line of its own.
  const Case cases[] = {
      {"crlf", {"a", "bc", ""}, "\r\n", true, {"a", "bc", ""}},
      {"lf only", {"a", "bc"}, "\n", true, {"a", "bc"}},
      {"last line without end keeps all", {"a", "kolp_e.lnv"}, "\r\n", false, {"a", "kolp_e.lnv"}},
      {"comments anywhere", {";x", "1", "; y", "T"}, "\r\n", true, {"1", "T"}},
      {"long line continues",
       {longLine, "z"},
       "\r\n",
       true,
       {QString(MaxGameLineLength, u'x'), QString(1500 - MaxGameLineLength, u'x'), "z"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ReadGameTextLines(fixture::Utf16Text(c.lines, c.lineEnd, c.endLast)), c.expected)
        << c.name;
  // The first unit is skipped whatever it is; an odd last byte is ignored.
  EXPECT_EQ(ReadGameTextLines(QByteArray("A\0B\0C\0\r\0\n\0D", 11)), QStringList({"BC"}));
  EXPECT_TRUE(ReadGameTextLines(QByteArray()).isEmpty());
}

TEST(GameTextFile, LanguageEntryTakesOnlyAPlainFileName) {
  struct Case {
    QStringList ini;
    std::optional<QString> entry;
  };
  // The key is matched in any letter case but has to start the line, so a space before it hides
  // the entry. A name with a slash, backslash or colon, or one that is just two dots, could lead
  // out of the game folder and gives no entry.
  const Case cases[] = {
      {{"[game]", "SPRACHE_F=kolp_e.lnv", "sprache_f=other.lnv"}, "kolp_e.lnv"},
      {{"Sprache_f=kolp_d.lnv"}, "kolp_d.lnv"},
      {{"sprache=kolp_e.lnv", " sprache_f=x.lnv"}, std::nullopt},
      {{"sprache_f="}, std::nullopt},
      {{"sprache_f=../kolp_e.lnv"}, std::nullopt},
      {{"sprache_f=texts/kolp_e.lnv"}, std::nullopt},
      {{"sprache_f=texts\\kolp_e.lnv"}, std::nullopt},
      {{"sprache_f=C:kolp_e.lnv"}, std::nullopt},
      {{"sprache_f=.."}, std::nullopt},
      // The first entry decides even when it is refused.
      {{"sprache_f=/etc/passwd", "sprache_f=kolp_e.lnv"}, std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(LanguageEntry(c.ini), c.entry) << c.ini.join(u'|').toStdString();
}

TEST(GameTexts, NumbersAsAStringConversionReadsThem) {
  // Reading stops at the first character that is not a digit, and a sign has to touch its digits.
  // Values out of range stop at the limit of 32 bits instead of wrapping round.
  const std::pair<const char *, std::int32_t> cases[] = {
      {"123", 123},
      {"  42abc", 42},
      {"\t-5", -5},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"0012", 12},
      {"99999999999", std::numeric_limits<std::int32_t>::max()},
      {"-99999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto &[line, value] : cases)
    EXPECT_EQ(GameTextNumber(QString::fromLatin1(line)), value) << line;
}

TEST(GameTexts, PairsKeysAndLookup) {
  const GameTexts texts = GameTexts::FromLines(
      ReadGameTextLines(fixture::Utf16Text({"123", "Tram", "40001", "Bus", "title", "0", "7",
                                            "; comment", "", "39999", "Ship", "-3", "Minus"})));
  std::vector<std::pair<std::int32_t, QString>> entries;
  for (const GameTextEntry &e : texts.Entries())
    entries.emplace_back(e.key, e.text);
  // Numbers below 40000 are moved up by 65536, so 123 becomes 65659 and -3 becomes 65533. "title"
  // reads as 0 and its pair is dropped. The comment after 7 is gone before pairing, so 7 gets the
  // empty line. Entries are in falling order of their keys.
  const std::vector<std::pair<std::int32_t, QString>> expected = {
      {105535, "Ship"}, {65659, "Tram"}, {65543, ""}, {65533, "Minus"}, {40001, "Bus"}};
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(texts.GameText(65659), "Tram");
  EXPECT_EQ(texts.GameText(40001), "Bus");
  // The number as written in the file finds nothing once its text is kept under the moved key.
  EXPECT_EQ(texts.GameText(123), "");
  EXPECT_EQ(texts.GameText(0), "");
  EXPECT_EQ(GameTexts().GameText(65659), "");
}

TEST(GameTexts, LookupFindsEveryKeyOfALargeTable) {
  QStringList lines;
  // As 41 and 2000 share no factor, the 500 keys all differ, and they are odd. The first, for n =
  // 999, is 40959. That leaves the even key 40000 free for the failing lookup below.
  for (int n = 999; n >= 1; n -= 2) // odd numbers, unsorted against the keys
    lines << QString::number(n * 41 % 2000 + 40000) << QStringLiteral("t%1").arg(n);
  lines << QStringLiteral("12345"); // a number line without its text makes no entry
  const GameTexts texts = GameTexts::FromLines(lines);
  ASSERT_EQ(texts.Entries().size(), 500u);
  for (int n = 999; n >= 1; n -= 2)
    ASSERT_EQ(texts.GameText(n * 41 % 2000 + 40000), QStringLiteral("t%1").arg(n));
  EXPECT_EQ(texts.GameText(40000), "");
  EXPECT_EQ(texts.GameText(12345 + 65536), "");
}
