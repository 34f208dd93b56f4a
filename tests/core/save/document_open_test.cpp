#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

class DocumentOpenTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

} // namespace

TEST_F(DocumentOpenTest, LoadRefusesWithThePathAndTheReason) {
  const QString damaged = Path(QStringLiteral("damaged.kwy"));
  const QString foreign = Path(QStringLiteral("foreign.kwy"));
  const QByteArray cut("text\x1A\x46\x5A\xC7\x38\x53\xA0\x0F", 11); // ends in the table
  ASSERT_TRUE(fixture::WriteFile(damaged, cut));
  ASSERT_TRUE(fixture::WriteFile(foreign, QByteArray("text\x1A\x89PNG", 9)));
  const struct {
    QString path;
    FileStatus status;
  } cases[] = {
      {Path(QStringLiteral("missing.kwy")), {FileProblem::NoSuchFile}},
      {Path(QStringLiteral("missing/a.kwy")), {FileProblem::NoSuchFile}},
      {dir.path(), {FileProblem::IsFolder}},
      {foreign, {FileProblem::WrongSignature}},
      {damaged, {FileProblem::Damaged, 10}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    TDocument doc;
    doc.FileName = c.path;
    const FileOutcome outcome = LoadDocument(doc);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedPaths, QStringList{c.path});
    EXPECT_EQ(outcome.status.problem, c.status.problem);
    EXPECT_EQ(outcome.status.offset, c.status.offset);
    EXPECT_TRUE(doc.Fleets.empty());
    EXPECT_FALSE(doc.Modified);
  }
  EXPECT_EQ(ReadWholeFile(damaged), cut);
}
