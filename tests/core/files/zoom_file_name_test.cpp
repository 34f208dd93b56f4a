/*
 * Pins down how a zoom file's name is built from a document's path, fleet and vehicle numbers and
 * a layer, and how such a name is taken apart again. One test runs the builder and the parser
 * against each other, so that they cannot drift apart. Names in other letter case count only when
 * the folder's files are known, because another document there may own that spelling; those tests
 * therefore fill a temporary folder before they ask.
 */
#include "core/files/zoom_file_name.h"
#include "core/model/vehicle.h"
#include "core/platform/path_compare.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <limits>

using namespace kwy;

// Only the last extension goes, so s.e.t.kwy gives s.e.t, and a dot in a folder's name, as in
// /a.b/set, is not taken for one. Numbers are padded to two digits but not cut: 1 and 123 become
// -01-123. A negative fleet or vehicle gives an empty name.
TEST(ZoomBaseName, DocumentPathFleetAndVehicle) {
  const struct {
    const char *document;
    int fleet, vehicle;
    const char *base;
  } cases[] = {
      {"D:/data/set1.kwy", 0, 3, "D:/data/set1-00-03"},
      {"D:\\data\\set1.kwy", 12, 7, "D:\\data\\set1-12-07"},
      {"/a.b/set", 1, 123, "/a.b/set-01-123"},
      {"/x/s.e.t.kwy", 0, 0, "/x/s.e.t-00-00"},
      {"/x/s.kwy", -1, 0, ""},
      {"/x/s.kwy", 0, -1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ZoomBaseName(QString::fromLatin1(c.document), c.fleet, c.vehicle),
              QString::fromLatin1(c.base))
        << c.document;
  EXPECT_EQ(ZoomExtension(LayerZoom4), QStringLiteral(".fz4"));
  EXPECT_EQ(ZoomExtension(LayerZoom2), QStringLiteral(".fz2"));
}

// What follows the document's own name must be exactly two numbers of at least two ASCII digits
// and a known extension. That is how set1-00-00-07-08 is kept apart from the files of set1.
TEST(ZoomFileOf, TellsWhoseLayerANameHolds) {
  const QString document = QDir::cleanPath(QStringLiteral("/data/set1.kwy"));
  // A number too large for an int is held at the largest one instead of wrapping round to some
  // other fleet's number.
  const int largest = std::numeric_limits<int>::max();
  const struct {
    const char *path;
    bool belongs;
    ZoomFileKey key;
  } cases[] = {
      {"/data/set1-00-03.fz2", true, {0, 3, LayerZoom2, ZoomNameForm::Current}},
      {"/data/set1-09-123.fz4", true, {9, 123, LayerZoom4, ZoomNameForm::Current}},
      {"/data/set1-01-02.fzz", true, {1, 2, LayerZoom2, ZoomNameForm::Older}},
      {"/data/set1-00-00-07-08.fz2", false, {}}, // another document's, set1-00-00
      {"/data/set1-1-02.fz2", false, {}},        // a number of one digit
      {"/data/set1-01-02.fz3", false, {}},
      {"/data/set1-01-02.kwy", false, {}},
      {"/data/set1--01-02.fz2", false, {}},
      {"/data/set2-01-02.fz2", false, {}},
      {"/other/set1-01-02.fz2", false, {}},
      {"/data/set1-01-\u0663\u0664.fz2", false, {}}, // digits of another script
      {"/data/set1-99999999999-01.fz2", true, {largest, 1, LayerZoom2, ZoomNameForm::Current}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<ZoomFileKey> key = ZoomFileOf(QString::fromUtf8(c.path), document);
    ASSERT_EQ(key.has_value(), c.belongs);
    if (!key)
      continue;
    EXPECT_EQ(key->fleet, c.key.fleet);
    EXPECT_EQ(key->vehicle, c.key.vehicle);
    EXPECT_EQ(key->layer, c.key.layer);
    EXPECT_EQ(key->form, c.key.form);
  }
}

// The numbers lie on both sides of the places where a name could go wrong: 9 and 10, 99 and 100
// for the digits, 255 and 256 for a number kept in one byte.
TEST(ZoomFileOf, ReadsBackEveryNameTheBuilderMakes) {
  const QString document = QDir::cleanPath(QStringLiteral("/data/s.e.t.kwy"));
  for (const int layer : {LayerZoom2, LayerZoom4})
    for (const ZoomNameForm form : {ZoomNameForm::Current, ZoomNameForm::Older}) {
      if (form == ZoomNameForm::Older && layer == LayerZoom4)
        continue; // zoom 4 had no older extension
      for (const int fleet : {0, 9, 10})
        for (const int vehicle : {0, 7, 99, 100, 255, 256, 1000}) {
          const ZoomFileKey key{fleet, vehicle, layer, form};
          const QString path = ZoomFilePath(document, key);
          SCOPED_TRACE(path.toStdString());
          const std::optional<ZoomFileKey> back = ZoomFileOf(path, document);
          ASSERT_TRUE(back.has_value());
          EXPECT_EQ(back->fleet, fleet);
          EXPECT_EQ(back->vehicle, vehicle);
          EXPECT_EQ(back->layer, layer);
          EXPECT_EQ(back->form, form);
          // The name is the base a load looks under and one of its extensions.
          EXPECT_TRUE(path.startsWith(ZoomBaseName(document, fleet, vehicle)));
          // The last dot has to be taken, since the document's name, s.e.t, has dots of its own.
          EXPECT_TRUE(ZoomExtensions(layer).contains(path.mid(path.lastIndexOf(u'.'))));
        }
    }
}

// The lowest eight bits come from the second argument, the bits above them from the first. For 511
// and 5 that is 256 + 5 = 261; for 300 the stored byte is 44, and 256 + 44 gives 300 again.
TEST(ZoomFileNumber, StoredNumberBelow256AndThePositionsUpperBitsAbove) {
  EXPECT_EQ(ZoomFileNumber(3, 3), 3);
  EXPECT_EQ(ZoomFileNumber(3, 7), 7); // a number another program stored
  EXPECT_EQ(ZoomFileNumber(256, 0), 256);
  EXPECT_EQ(ZoomFileNumber(300, 300 & 0xFF), 300);
  EXPECT_EQ(ZoomFileNumber(511, 5), 261);
}

// Letter case: a set renamed where names ignore it keeps its zoom files
// under the old spelling, and they stay its own unless another document of
// the folder has that spelling for its own.
TEST(ZoomFileSpelling, TakesTheOneFileInOtherLetterCaseThatNoOtherDocumentOwns) {
  // Where names ignore case, the spellings set side by side below would be one and the same file,
  // with nothing to choose between.
  if (FileNameCase() == Qt::CaseInsensitive)
    GTEST_SKIP() << "file names ignore letter case here: one spelling per name";
  const struct {
    const char *id;
    std::vector<const char *> files;
    const char *wanted;
    const char *found; // "" for none
  } cases[] = {
      {"exact",
       {"Mixed.kwy", "Mixed-00-01.fz2", "mixed-00-01.fz2"},
       "Mixed-00-01.fz2",
       "Mixed-00-01.fz2"},
      {"renamed set", {"Mixed.kwy", "mixed-00-01.fz2"}, "Mixed-00-01.fz2", "mixed-00-01.fz2"},
      {"extension only",
       {"EXAMPLE.KWY", "EXAMPLE-00-01.FZ2"},
       "EXAMPLE-00-01.fz2",
       "EXAMPLE-00-01.FZ2"},
      {"older extension", {"Mixed.kwy", "MIXED-00-01.FZZ"}, "Mixed-00-01.fzz", "MIXED-00-01.FZZ"},
      {"another document's", {"MySet.kwy", "myset.kwy", "myset-00-01.fz2"}, "MySet-00-01.fz2", ""},
      {"another document's, its extension in capitals",
       {"MySet.kwy", "myset.KWY", "myset-00-01.fz2"},
       "MySet-00-01.fz2",
       ""},
      {"two documents that could have renamed it: neither's",
       {"MySet.kwy", "MYSET.kwy", "myset-00-01.fz2"},
       "MySet-00-01.fz2",
       ""},
      {"two spellings: neither",
       {"Mixed.kwy", "mixed-00-01.fz2", "MIXED-00-01.fz2"},
       "Mixed-00-01.fz2",
       ""},
      {"none", {"Mixed.kwy", "mixed-00-02.fz2"}, "Mixed-00-01.fz2", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    // Each case gets its own folder, so that documents of an earlier one cannot claim its zoom
    // file.
    QTemporaryDir dir;
    for (const char *name : c.files)
      ASSERT_TRUE(fixture::WriteFile(dir.filePath(QString::fromLatin1(name)), "x"));
    EXPECT_EQ(ZoomFileSpelling(FolderFiles(dir.path()), QString::fromLatin1(c.wanted)),
              QString::fromLatin1(c.found));
  }
}

TEST(ZoomFileOf, TakesFilesInOtherLetterCaseWithTheFolderOnly) {
  if (FileNameCase() == Qt::CaseInsensitive)
    GTEST_SKIP() << "file names ignore letter case here";
  QTemporaryDir dir;
  for (const char *name : {"Mixed.kwy", "MySet.kwy", "myset.kwy"})
    ASSERT_TRUE(fixture::WriteFile(dir.filePath(QString::fromLatin1(name)), "x"));
  // Only the three documents are in the folder; the zoom files asked about below are not written.
  // Whose they are is settled by the names, not by the files being there.
  const FolderFiles folder(dir.path());
  // alone is the answer from the two paths by themselves, which needs the exact spelling;
  // withFolder also weighs the other documents. No document here is spelled mixed, so Mixed.kwy
  // gets mixed-00-01.fz2.
  const struct {
    const char *path;
    const char *document;
    bool alone, withFolder;
  } cases[] = {
      {"mixed-00-01.fz2", "Mixed.kwy", false, true},
      {"MIXED-02-03.FZ4", "Mixed.kwy", false, true},
      {"Mixed-00-01.fz2", "Mixed.kwy", true, true},
      {"myset-00-01.fz2", "MySet.kwy", false, false}, // myset.kwy's
      {"mixed-00-01.fz3", "Mixed.kwy", false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    const QString path = dir.filePath(QString::fromLatin1(c.path));
    const QString document = dir.filePath(QString::fromLatin1(c.document));
    EXPECT_EQ(ZoomFileOf(path, document).has_value(), c.alone);
    EXPECT_EQ(ZoomFileOf(path, document, folder).has_value(), c.withFolder);
  }
  // The folder part is compared as the file system does.
  EXPECT_FALSE(ZoomFileOf(dir.filePath("../mixed-00-01.fz2"), dir.filePath("Mixed.kwy"), folder));
}
