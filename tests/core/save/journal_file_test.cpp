// The journal's bytes: what a save writes reads back whole, and a journal cut
// short or changed anywhere is told apart from a whole one.
#include "core/save/journal_file.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

using namespace kwy;

namespace {

// Covers a rename, a copy and a delete, both targets, a step without a temporary name, and letters
// outside ASCII, so that a loss in the encoding of names would show.
SaveJournal Sample() {
  return {
      QStringLiteral("Güterzüge.kwy"),
      {{JournalAction::Rename, JournalTarget::AtName, QStringLiteral("~Güterzüge-00-01.fz2.tmp"),
        QStringLiteral("Güterzüge-00-01.fz2")},
       {JournalAction::Copy, JournalTarget::ThroughLink, QStringLiteral("~real.3.tmp"),
        QStringLiteral("Güterzüge.kwy")},
       {JournalAction::Delete, JournalTarget::AtName, {}, QStringLiteral("Güterzüge-00-02.fzz")}}};
}

void ExpectSameJournal(const SaveJournal &a, const SaveJournal &b) {
  EXPECT_EQ(a.document, b.document);
  ASSERT_EQ(a.steps.size(), b.steps.size());
  // Indexing b is within range only because the size check above leaves the function on a
  // mismatch.
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    EXPECT_EQ(a.steps[i].action, b.steps[i].action) << i;
    EXPECT_EQ(a.steps[i].target, b.steps[i].target) << i;
    EXPECT_EQ(a.steps[i].temporary, b.steps[i].temporary) << i;
    EXPECT_EQ(a.steps[i].final, b.steps[i].final) << i;
  }
}

// The bytes with their digest made again, as a forger would.
QByteArray Redigested(QByteArray bytes) {
  constexpr qsizetype DigestSize = 32;
  // The old digest must go before hashing, since the digest covers just the bytes in front of it.
  bytes.chop(DigestSize);
  return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

TEST(JournalFile, WhatIsWrittenReadsBackWhole) {
  // The second journal has no steps and still counts as complete.
  for (const SaveJournal &journal : {Sample(), SaveJournal{QStringLiteral("a"), {}}}) {
    SaveJournal back;
    EXPECT_EQ(ReadJournal(JournalBytes(journal), back), JournalState::Complete);
    ExpectSameJournal(journal, back);
  }
}

TEST(JournalFile, CutShortOrChangedAnywhereIsTorn) {
  // For the 13 characters of Güterzüge.kwy this gives 4 + 1 + 2 + 26 = 33, so a cut at 32 bytes
  // yields no name and one at 33 yields all of it. A torn journal can thus still tell whose it is.
  const QByteArray bytes = JournalBytes(Sample());
  // The document's name ends after the signature, the version and the name.
  const qsizetype nameEnd = 4 + 1 + 2 + 2 * Sample().document.size();
  for (qsizetype size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    SaveJournal back;
    EXPECT_EQ(ReadJournal(bytes.first(size), back), JournalState::Torn);
    EXPECT_TRUE(back.steps.empty());
    EXPECT_EQ(back.document, size >= nameEnd ? Sample().document : QString());
  }
  // Starts after the signature, because a file with a different signature is no journal rather
  // than a torn one.
  for (qsizetype at = 4; at < bytes.size(); ++at) {
    SCOPED_TRACE(at);
    QByteArray changed = bytes;
    // Flipping one bit guarantees a different byte. Even a changed version byte reads as torn, as
    // the digest no longer matches.
    changed[at] = char(changed[at] ^ 0x20);
    SaveJournal back;
    EXPECT_EQ(ReadJournal(changed, back), JournalState::Torn);
    EXPECT_TRUE(back.steps.empty());
  }
}

TEST(JournalFile, OtherFilesAndForgedJournalsAreNoJournals) {
  QByteArray unknownAction = JournalBytes(Sample());
  // Byte 33 + 4 = 37 is the first step's action, behind the step count that starts at byte 33.
  // Setting byte 33 to 4 below claims one step more than the three held.
  unknownAction[4 + 1 + 2 + 2 * Sample().document.size() + 4] = 9;
  QByteArray extraStep = JournalBytes(Sample());
  extraStep[4 + 1 + 2 + 2 * Sample().document.size()] = 4;
  QByteArray otherVersion = JournalBytes(Sample());
  otherVersion[4] = 2;
  // Edited journals get a matching digest, or they would read as torn and their content would not
  // be judged. In the last case the chop takes "more" and 28 digest bytes, so 4 bytes of the old
  // digest remain as the surplus.
  const struct {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"a picture", QByteArray("\x89PNG\r\n\x1A\n", 8)},
      {"a text", "KWY"
                 "X journal"},
      {"an unknown action", Redigested(unknownAction)},
      {"more steps than it holds", Redigested(extraStep)},
      {"another version", Redigested(otherVersion)},
      {"bytes after the end", Redigested(JournalBytes(Sample()) + "more")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SaveJournal back;
    EXPECT_EQ(ReadJournal(c.bytes, back), JournalState::NotAJournal);
    EXPECT_TRUE(back.steps.empty());
  }
}

TEST(JournalFile, DesignedNameIsBesideTheDocument) {
  EXPECT_EQ(JournalPath("D:/data/set1.kwy"), "D:/data/~set1.journal");
  // Only the last extension is replaced.
  EXPECT_EQ(JournalPath("/home/a/set.1.kwy"), "/home/a/~set.1.journal");
  EXPECT_EQ(JournalPath("set1.kwy"), "~set1.journal");
  EXPECT_EQ(JournalPath("/data/noextension"), "/data/~noextension.journal");
}

} // namespace
