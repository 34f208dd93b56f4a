#include "core/platform/code_page.h"

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// Restores the pair the tests run with.
class CodePageTest : public ::testing::Test {
protected:
  void TearDown() override { UseCodePages({1252, 850}); }
};

} // namespace

// Header texts as Czech and Russian systems wrote them: the bytes are the
// reference encodings of the two texts in each system's ANSI and OEM page.
TEST_F(CodePageTest, ReadsAndWritesTheTextsOfOtherSystems) {
  struct Case {
    CodePagePair pair;
    const char *ansi;
    const char *oem;
    const char *text;
  };
  const Case cases[] = {
      {{1250, 852},
       "\x50\xf8\xed\x6c\x69\x9a\x20\x9e\x6c\x75\x9d\x6f\x75\xe8\x6b\xfd\x20\x6b\xf9\xf2",
       "\x50\xfd\xa1\x6c\x69\xe7\x20\xa7\x6c\x75\x9c\x6f\x75\x9f\x6b\xec\x20\x6b\x85\xe5",
       "Příliš žluťoučký kůň"},
      {{1251, 866},
       "\xd1\xfa\xe5\xf8\xfc\x20\xe6\xe5\x20\xe5\xf9\xb8\x20\xfd\xf2\xe8\xf5",
       "\x91\xea\xa5\xe8\xec\x20\xa6\xa5\x20\xa5\xe9\xf1\x20\xed\xe2\xa8\xe5",
       "Съешь же ещё этих"},
  };
  for (const Case &c : cases) {
    UseCodePages(c.pair);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(FromAnsi(c.ansi), text) << c.pair.ansi;
    EXPECT_EQ(FromOem(c.oem), text) << c.pair.oem;
    EXPECT_EQ(ToAnsi(text), QByteArray(c.ansi)) << c.pair.ansi;
    EXPECT_EQ(EncodeCodePage(text, CodePage::Oem), QByteArray(c.oem)) << c.pair.oem;
  }
  // The same bytes in the Western pages are other letters.
  UseCodePages({1252, 850});
  EXPECT_EQ(FromAnsi("\xe8"), QString::fromUtf8("è"));
}

TEST_F(CodePageTest, CharactersAPageLacksBecomeAQuestionMark) {
  for (const CodePagePair &pair : CodePagePairs()) {
    UseCodePages(pair);
    // U+4E2D is in no single-byte page; a character outside the BMP counts once.
    EXPECT_EQ(ToAnsi(QString::fromUtf8("a\u4e2d\U0001F600b")), QByteArray("a??b")) << pair.ansi;
    // Every byte reads as one character and, where it is one of the page's,
    // writes back as itself.
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char byte = char(b);
      const QString one = FromAnsi(QByteArrayView(&byte, 1));
      ASSERT_EQ(one.size(), 1) << pair.ansi << " byte " << b;
      const QByteArray back = ToAnsi(one);
      EXPECT_TRUE(back == QByteArray(1, byte) || back == "?") << pair.ansi << " byte " << b;
    }
  }
  // Windows-1252 leaves five bytes unassigned; they read as the C1 controls.
  UseCodePages({1252, 850});
  EXPECT_EQ(FromAnsi("\x81\x9d"), QString(QChar(0x81)) + QChar(0x9d));
}

TEST(CodePagesOfLocale, ThePagesOfTheLanguagesScript) {
  struct Case {
    const char *locale;
    int ansi, oem;
  };
  const Case cases[] = {{"cs_CZ", 1250, 852}, {"pl_PL", 1250, 852}, {"ru_RU", 1251, 866},
                        {"uk_UA", 1251, 866}, {"el_GR", 1253, 737}, {"tr_TR", 1254, 857},
                        {"lt_LT", 1257, 775}, {"de_DE", 1252, 850}, {"sr_Latn_RS", 1250, 852},
                        {"ja_JP", 1252, 850}, {"C", 1252, 850}};
  for (const Case &c : cases)
    EXPECT_EQ(CodePagesOfLocale(QLocale(QString::fromLatin1(c.locale))),
              (CodePagePair{c.ansi, c.oem}))
        << c.locale;
}
