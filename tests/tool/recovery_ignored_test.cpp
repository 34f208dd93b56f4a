// Recovery copies are the editor's: kwytool reads and writes the files it is
// named, whatever copy of the document the editor's data folder holds.
#include "core/recovery/recovery_copy.h"
#include "core/save/document_save.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace kwy;
using namespace kwy::test;

TEST(RecoveryCopies, ToolIgnoresThem) {
  QTemporaryDir dir;
  TDocument doc;
  doc.FileName = dir.filePath("set1.kwy");
  FillSampleDocument(doc);
  ASSERT_TRUE(SaveDocument(doc).ok);
  // The editor's copy of the same document, changed, where the editor
  // keeps it for this data folder, left by a run that ended.
  doc.Fleets[0]->Name = "only in the copy";
  const QString copy = dir.filePath("data/kwyedit/recovery/ended/1");
  ASSERT_EQ(WriteRecoveryCopy(copy, doc, {1, 1000, {}}).problem, FileProblem::None);
  const auto copyFiles = FolderContents(copy);

  ToolStart start;
  start.environment.insert("XDG_DATA_HOME", dir.filePath("data"));
  const ToolRun dump = KwyTool({"dump", doc.FileName}, start);
  ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
  const QJsonObject read = QJsonDocument::fromJson(dump.outBytes).object();
  EXPECT_EQ(read["fleets"].toArray()[0].toObject()["name"].toString(), "Güterzug");
  ASSERT_EQ(KwyTool({"resave", doc.FileName}, start).exitCode, 0);
  EXPECT_EQ(FolderContents(copy), copyFiles);
}
