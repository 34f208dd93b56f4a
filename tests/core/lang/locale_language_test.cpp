/*
 * Checks which language file is picked for a locale on a first start. A temporary folder gets the
 * two shipped files and three written here, and a table of locales is then run against it.
 */
#include "core/lang/locale_language.h"
#include "support/game_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

TEST(LanguageFileOfLocale, AFirstStartSpeaksTheLocalesLanguageWhereAFileDoes) {
  // The shipped files, and one of a user's that names a region of its
  // language and one that names no language.
  QTemporaryDir dir;
  const QString resources = qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/resources/");
  for (const char *name : {"kwy31b0.lng", "kwy31b0_de.lng"})
    ASSERT_TRUE(QFile::copy(resources + name, dir.filePath(QString::fromLatin1(name))));
  ASSERT_TRUE(fixture::WriteFile(dir.filePath("brasil.lng"), "\xEF\xBB\xBFKWY31b0lng\n"
                                                             "2\npt_BR\n5\n&Arquivo\n"));
  ASSERT_TRUE(fixture::WriteFile(dir.filePath("blank.lng"), "\xEF\xBB\xBFKWY31b0lng\n"
                                                            "5\n&File\n"));
  ASSERT_TRUE(fixture::WriteFile(dir.filePath("broken.lng"), "not a language file"));
  // The same language is enough for a match: de_AT gets the German file and pt_PT the one that
  // names pt_BR. A locale whose language no file names, such as fr_FR or C, gets the default file,
  // and neither blank.lng nor broken.lng is ever picked.
  const struct {
    const char *locale;
    const char *file;
  } cases[] = {
      {"de_DE", "kwy31b0_de.lng"}, {"de_AT", "kwy31b0_de.lng"}, {"en_US", "kwy31b0.lng"},
      {"en_GB", "kwy31b0.lng"},    {"fr_FR", "kwy31b0.lng"},    {"C", "kwy31b0.lng"},
      {"pt_BR", "brasil.lng"},     {"pt_PT", "brasil.lng"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LanguageFileOfLocale(dir.path(), QLocale(QString::fromLatin1(c.locale))),
              QString::fromLatin1(c.file))
        << c.locale;
  // A folder that does not exist gives the default name too, even for a German locale.
  EXPECT_EQ(LanguageFileOfLocale(dir.filePath("missing"), QLocale(QStringLiteral("de_DE"))),
            "kwy31b0.lng");
}
