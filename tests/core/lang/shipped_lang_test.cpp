/*
 * Checks the language files that ship with the program, and the checker used on them. The shipped
 * files are read from the source tree and compared with the catalogue of required texts and with
 * each other. The checker is then given lists built from that same catalogue, first complete and
 * then with faults or gaps put in, and its problems and notes are compared with the expected
 * wording.
 */
#include "core/lang/designed_texts.h"
#include "core/lang/lang_check.h"
#include "core/lang/lang_file.h"
#include "core/lang/text_catalog.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// The environment must hold KWY_SOURCE_DIR; without it the path begins at "/resources/".
QString Resource(const char *name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/resources/") + name;
}

// A set hides a number that occurs twice, so duplicates have to be caught by the check of the file
// itself.
QSet<std::int32_t> Numbers(const LangFile &file) {
  QSet<std::int32_t> numbers;
  for (const TLangStr &entry : file.entries)
    numbers.insert(entry.number);
  return numbers;
}

} // namespace

// Both shipped languages serve the program, hold the same numbers, and are
// stored with a byte-order mark so that no code page is involved.
TEST(ShippedLanguages, AreCompleteAndAlike) {
  const LangFile english = ReadLangFile(Resource("kwy31b0.lng"));
  ASSERT_TRUE(english.Ok());
  for (const char *name : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    EXPECT_EQ(CheckLangFile(Resource(name), AddedTexts::AsProblems).problems, QStringList()) << name;
    const LangFile file = ReadLangFile(Resource(name));
    EXPECT_EQ(Numbers(file), Numbers(english)) << name;
    // The file is opened a second time because the mark can be seen only in its raw bytes, not in
    // the parsed entries.
    QFile raw(Resource(name));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.read(3) == "\xEF\xBB\xBF") << name;
  }
  // An unused text is no problem to the checker, as 9999 shows below. The equal count is therefore
  // what keeps surplus texts out of the English file, and the equal numbers above extend that to
  // the German one.
  EXPECT_EQ(english.entries.size(), RequiredTexts().size());
}

TEST(LangCheck, ReportsMissingDuplicateAndWrongTexts) {
  QList<TLangStr> entries;
  // Builds a faultless entry for each required text. Each letter of args adds one placeholder, so
  // 545 with "s" becomes "Text 545 %s".
  for (const RequiredText &required : RequiredTexts()) {
    QString text = QStringLiteral("Text %1").arg(required.number);
    for (const char *a = required.args; *a; ++a)
      text += *a == 's' ? QStringLiteral(" %s") : QStringLiteral(" %i");
    entries.append({required.number, text});
  }
  EXPECT_EQ(CheckLangEntries(entries).problems, QStringList());

  QList<TLangStr> damaged = entries;
  // Changes entries that are there and adds none, so a removed text stays missing.
  const auto set = [&](std::int32_t number, const QString &text) {
    for (TLangStr &entry : damaged)
      if (entry.number == number)
        entry.text = text;
  };
  // From here on each change breaks one rule, except those to 1 and 9999, which must not be
  // reported. 545 gets the wrong placeholder, 741 has one of two, 555 has a % that starts no
  // placeholder, 17 has one too many, and 201 gets the very text of 202.
  damaged.removeIf([](const TLangStr &e) { return e.number == 557; });
  set(545, QStringLiteral("Save %i?"));
  set(741, QStringLiteral("By %s"));
  set(1, QStringLiteral("Text %d is missing")); // %d is as good as %i
  set(555, QStringLiteral("100% sure: %s"));
  set(17, QStringLiteral("Save %s"));
  set(201, QStringLiteral("Text 202"));
  damaged.append({15, QStringLiteral("again")});
  damaged.append({9999, QStringLiteral("not used, not a problem")});
  // The whole list is compared, so the order counts as well: ascending by number, with the pair
  // that must differ at the end.
  EXPECT_EQ(CheckLangEntries(damaged).problems,
            (QStringList{"text 15 occurs 2 times", "text 17 has placeholders %s, expected none",
                         "text 545 has placeholders %i, expected %s",
                         "text 555 has placeholders a lone % %s, expected %s",
                         "text 557 is missing", "text 741 has placeholders %s, expected %s %s",
                         "texts 201 and 202 must differ"}));
}

// A file made for the designed catalogue lacks the texts added since: they are
// notes, English is shown; for the program's own files they are problems.
TEST(LangCheck, AddedTextsMissingAreNotesUnlessStrict) {
  QList<TLangStr> entries;
  for (const RequiredText &required : RequiredTexts()) {
    // Leaves out what was added later, 23 and 575 among them, so the list looks like an older
    // translation.
    if (!IsDesignedText(required.number))
      continue;
    QString text = QStringLiteral("Text %1").arg(required.number);
    for (const char *a = required.args; *a; ++a)
      text += *a == 's' ? QStringLiteral(" %s") : QStringLiteral(" %i");
    entries.append({required.number, text});
  }
  const LangCheck check = CheckLangEntries(entries);
  EXPECT_EQ(check.problems, QStringList());
  EXPECT_TRUE(check.notes.contains("text 23 is not translated, English is shown"));
  EXPECT_TRUE(check.notes.contains("text 575 is not translated, English is shown"));
  // The same entries checked strictly: the gaps move from the notes to the problems, and no note
  // is left.
  const LangCheck strict = CheckLangEntries(entries, AddedTexts::AsProblems);
  EXPECT_TRUE(strict.problems.contains("text 23 is missing"));
  EXPECT_EQ(strict.notes, QStringList());
  // The designed ones are as the designed catalogue lists them.
  for (const int designed : {1, 6, 18, 30, 70, 200, 224, 505, 555, 741, 787, 806})
    EXPECT_TRUE(IsDesignedText(designed)) << designed;
  for (const int added : {2, 21, 31, 57, 103, 128, 225, 245, 575, 599, 704, 807})
    EXPECT_FALSE(IsDesignedText(added)) << added;
}
