/*
 * Checks how a file problem becomes a message: a sentence with the path, followed by a line with
 * the reason if there is one. A lookup function stands in for a loaded language, so the expected
 * messages can be spelled out. The second case holds a list of reasons against the texts required
 * of language files.
 */
#include "core/lang/file_error_text.h"
#include "core/lang/text_catalog.h"
#include "core/lang/texts/message.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// A reason added to FileProblem has to be added here by hand, or the test of distinct texts passes
// it over. None is not listed because it has no text: its number is 0.
constexpr FileProblem Reasons[] = {
    FileProblem::NoSuchFile,         FileProblem::PermissionDenied, FileProblem::IsFolder,
    FileProblem::WrongSignature,     FileProblem::Damaged,          FileProblem::OutOfMemory,
    FileProblem::SystemError,        FileProblem::NotRegularFile,   FileProblem::TooLarge,
    FileProblem::ReadOnly,           FileProblem::Locked,           FileProblem::DiskFull,
    FileProblem::ReadOnlyFileSystem, FileProblem::LinkLoop,         FileProblem::NoFreeName,
};

// Gives a format to the texts whose placeholders are filled in below. Any other comes back as "#"
// and its number, so a message shows which text was asked for.
QString Lookup(int number) {
  if (number == texts::message::FileError)
    return QStringLiteral("Cannot use %s.");
  if (number == texts::message::DamagedAt)
    return QStringLiteral("Damaged at %i.");
  if (number == texts::message::Locked)
    return QStringLiteral("Held by %i.");
  return QStringLiteral("#%1").arg(number);
}

} // namespace

TEST(FileErrorText, TheDesignedTextThenTheReasonOnALineOfItsOwn) {
  const QString path = QStringLiteral("/data/a.kwy");
  EXPECT_EQ(FileErrorText(Lookup, path, {}), QStringLiteral("Cannot use /data/a.kwy."));
  EXPECT_EQ(FileErrorText(Lookup, path, {FileProblem::IsFolder}),
            QStringLiteral("Cannot use /data/a.kwy.\n#%1").arg(texts::message::IsFolder));
  // With a position given, the reason is taken from DamagedAt, and 1234 fills its %i.
  EXPECT_EQ(FileErrorText(Lookup, path, {FileProblem::Damaged, 1234}),
            QStringLiteral("Cannot use /data/a.kwy.\nDamaged at 1234."));
  // A document another program is saving names that program.
  FileStatus locked{FileProblem::Locked};
  locked.holder = 4321;
  EXPECT_EQ(FileErrorText(Lookup, path, locked),
            QStringLiteral("Cannot use /data/a.kwy.\nHeld by %1.").arg(4321));
}

TEST(FileErrorText, EveryReasonHasATextOfItsOwnThatLanguageFilesMustHold) {
  QSet<int> required;
  for (const RequiredText &text : RequiredTexts())
    required.insert(text.number);
  QSet<int> seen;
  for (const FileProblem problem : Reasons) {
    const int number = FileProblemText(problem);
    EXPECT_TRUE(required.contains(number)) << number;
    EXPECT_FALSE(seen.contains(number)) << number;
    seen.insert(number);
  }
  EXPECT_EQ(FileProblemText(FileProblem::None), 0);
}
