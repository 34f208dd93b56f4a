#include "core/clipboard/clipboard_records.h"
#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/platform/path_compare.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/zoom_save.h"
#include "support/game_fixture.h"
#include "support/letter_case_rename_probe.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

// The document file of `doc` with the vehicles of its first fleet stored
// under `numbers` in place of their positions.
QByteArray StoredUnder(const TDocument &doc, const std::vector<std::uint8_t> &numbers) {
  QByteArray bytes = DocumentBytes(doc);
  ByteReader in(bytes);
  in.TakeUntil('\x1A');
  in.Skip(7); // signature, version, the first table entry's tag
  const std::uint32_t offset = in.U32();
  const qsizetype block = in.Pos() + offset;
  in.Seek(block + 8);
  qsizetype record = block + 12 + 2 * qsizetype(in.U32());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(bytes[record], char(i));
    bytes[record] = char(numbers[i]);
    const TVehicle &v = *doc.Fleets[0]->Vehicles[i];
    ByteWriter graphics;
    WriteRunGraphics(graphics, v, LayerNormal);
    record += 14 + 6 * v.SteamCount + graphics.Pos();
  }
  return bytes;
}

class ZoomSaveTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  QStringList Files() const { return Sorted(QDir(dir.path()).entryList(QDir::Files)); }
  static QStringList Sorted(QStringList names) {
    names.sort();
    return names;
  }

  // Saves, then replaces every zoom file's content by a marker, so that the
  // next save shows which files it wrote.
  void SaveAndMark(TDocument &doc) {
    ASSERT_TRUE(SaveDocument(doc).ok);
    for (const QString &name : QDir(dir.path()).entryList({"*.fz?"}, QDir::Files))
      ASSERT_TRUE(fixture::WriteFile(Path(name), "untouched"));
  }
  bool Written(const QString &name) const {
    return QFileInfo::exists(Path(name)) && ReadWholeFile(Path(name)) != "untouched";
  }

  std::unique_ptr<TDocument> Load(const QString &name) const {
    auto doc = std::make_unique<TDocument>();
    doc->FileName = Path(name);
    EXPECT_TRUE(LoadDocument(*doc).ok);
    return doc;
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(ZoomSaveTest, SecondSaveWithoutChangesWritesNothing) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path("set1.kwy");
  SaveAndMark(doc);
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_FALSE(Written("set1-00-00.fz2"));
  EXPECT_FALSE(Written("set1-00-00.fz4"));
  EXPECT_FALSE(Written("set1-01-01.fz2"));

  // A changed layer is written, and so is a file gone from the disk.
  doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom4] = true;
  QFile::remove(Path("set1-01-01.fz2"));
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_TRUE(Written("set1-00-00.fz4"));
  EXPECT_FALSE(Written("set1-00-00.fz2"));
  EXPECT_TRUE(Written("set1-01-01.fz2"));
  EXPECT_FALSE(doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom4]);
}

TEST_F(ZoomSaveTest, LoadingReadsEveryZoomFileAndTheFirstSaveKeepsThem) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path("set1.kwy");
  ASSERT_TRUE(SaveDocument(doc).ok);
  const auto back = Load("set1.kwy");
  ExpectSameDocument(doc, *back);
  EXPECT_EQ(back->ZoomFileLists[LayerZoom2],
            (QStringList{Path("set1-00-00.fz2"), Path("set1-01-01.fz2")}));
  EXPECT_EQ(back->ZoomFileLists[LayerZoom4], QStringList{Path("set1-00-00.fz4")});
  const TVehicle &v = *back->Fleets[1]->Vehicles[1];
  EXPECT_EQ(v.ZoomFilePos[LayerZoom2], (std::array<std::int8_t, 2>{1, 1}));
  EXPECT_EQ(v.ZoomFilePos[LayerZoom4], (std::array<std::int8_t, 2>{3, 1})); // (r, i)

  // The stored numbers match the positions: the first save writes nothing.
  const QStringList zoomFiles = QDir(dir.path()).entryList({"*.fz?"}, QDir::Files);
  for (const QString &name : zoomFiles) {
    ASSERT_TRUE(fixture::WriteFile(Path(name), ReadWholeFile(Path(name)) + "+"));
  }
  ASSERT_TRUE(SaveDocument(*back).ok);
  for (const QString &name : zoomFiles) {
    EXPECT_TRUE(ReadWholeFile(Path(name)).endsWith("+")) << name.toStdString();
  }
}

TEST_F(ZoomSaveTest, OlderExtensionIsReadThenReplaced) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path("set1.kwy");
  ASSERT_TRUE(SaveDocument(doc).ok);
  ASSERT_TRUE(QFile::rename(Path("set1-00-00.fz2"), Path("set1-00-00.fzz")));
  const auto back = Load("set1.kwy");
  ASSERT_TRUE(back->Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  ASSERT_TRUE(SaveDocument(*back).ok);
  EXPECT_TRUE(QFileInfo::exists(Path("set1-00-00.fz2")));
  EXPECT_FALSE(QFileInfo::exists(Path("set1-00-00.fzz")));
  ExpectSameDocument(doc, *Load("set1.kwy"));
}

TEST_F(ZoomSaveTest, DeletedVehicleAndSwitchedOffLayerLoseTheirFiles) {
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  for (int i = 0; i < 3; ++i)
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(10 + i, true));
  SaveAndMark(doc);
  auto former2 = SampleVehicle(12, true);
  doc.Fleets[0]->Vehicles.erase(doc.Fleets[0]->Vehicles.begin() + 1);
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_FALSE(Written("set1-00-00.fz2"));
  EXPECT_TRUE(Written("set1-00-01.fz2"));
  EXPECT_FALSE(QFileInfo::exists(Path("set1-00-02.fz2")));

  doc.Fleets[0]->Vehicles[0]->FreeLayer(LayerZoom2);
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_EQ(Files(), (QStringList{"set1-00-01.fz2", "set1.kwy"}));
  EXPECT_EQ(doc.ZoomFileLists[LayerZoom2], QStringList{Path("set1-00-01.fz2")});
  const auto back = Load("set1.kwy");
  ExpectSameVehicle(*former2, *back->Fleets[0]->Vehicles[1]);
}

TEST_F(ZoomSaveTest, StoredNumbersOtherThanThePositionKeepEveryLayer) {
  // Fleet 0 stores its two vehicles under the numbers 1 and 0, so each one's
  // zoom layer is read from the file of the other position.
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(20, true));
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(40, true)); // the same length
  ASSERT_TRUE(SaveDocument(doc).ok);
  ASSERT_TRUE(fixture::WriteFile(doc.FileName, StoredUnder(doc, {1, 0})));

  const auto loaded = Load("set1.kwy");
  ExpectSameLayerPixels(*doc.Fleets[0]->Vehicles[1], *loaded->Fleets[0]->Vehicles[0], LayerZoom2);
  EXPECT_EQ(loaded->Fleets[0]->Vehicles[0]->ZoomFilePos[LayerZoom2],
            (std::array<std::int8_t, 2>{0, 1}));
  ASSERT_TRUE(SaveDocument(*loaded).ok);
  const auto again = Load("set1.kwy");
  for (int i = 0; i < 2; ++i)
    ExpectSameVehicle(*loaded->Fleets[0]->Vehicles[std::size_t(i)],
                      *again->Fleets[0]->Vehicles[std::size_t(i)]);
}

TEST_F(ZoomSaveTest, SaveLeavesNoFileThatLoadingWouldGiveAVehicleWithoutTheLayer) {
  // The vehicle is stored under the number 2 and has no zoom layers; under
  // the name of its position 0 lie files of another vehicle of its length
  // (readable) or of another length (not readable). The save stores it as
  // number 0, so the next load looks at those names.
  const auto foreign = SampleVehicle(21, true, true);
  const auto longer = SampleVehicle(22, true, true);
  struct File {
    const char *extension;
    const TVehicle *from;
  };
  const struct {
    const char *what;
    std::vector<File> files;
    QStringList staying;
  } cases[] = {
      {"zoom 2", {{".fz2", foreign.get()}}, {}},
      {"zoom 4", {{".fz4", foreign.get()}}, {}},
      {"older extension", {{".fzz", foreign.get()}}, {}},
      {"both extensions", {{".fz2", foreign.get()}, {".fzz", foreign.get()}}, {}},
      {"unreadable, hiding the older extension",
       {{".fz2", longer.get()}, {".fzz", foreign.get()}},
       {"set1-00-00.fz2", "set1-00-00.fzz"}},
      {"readable, hiding an unreadable older extension",
       {{".fz2", foreign.get()}, {".fzz", longer.get()}},
       {"set1-00-00.fzz"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    TDocument doc;
    doc.FileName = Path("set1.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1));
    ASSERT_EQ(doc.Fleets[0]->Vehicles[0]->Length, foreign->Length);
    ASSERT_TRUE(fixture::WriteFile(doc.FileName, StoredUnder(doc, {2})));
    for (const File &file : c.files) {
      const int layer = QByteArray(file.extension) == ".fz4" ? LayerZoom4 : LayerZoom2;
      ASSERT_TRUE(fixture::WriteFile(Path(QStringLiteral("set1-00-00") + file.extension),
                                     ZoomRecordBytes(*file.from, layer)));
    }

    const auto loaded = Load("set1.kwy");
    EXPECT_EQ(loaded->Fleets[0]->Vehicles[0]->ZoomPresent, (std::array<bool, 2>{false, false}));
    ASSERT_TRUE(SaveDocument(*loaded).ok);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.fz?"}, QDir::Files), c.staying);
    ExpectSameDocument(*loaded, *Load("set1.kwy"));
  }
}

TEST_F(ZoomSaveTest, SaveAsOverAnotherDocumentsFilesKeepsNoneThatLoadingWouldAdopt) {
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1));
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(2, true));
  ASSERT_TRUE(SaveDocument(doc).ok);
  // Another document saved as set2 before: a zoom 2 file for each position.
  for (const char *name : {"set2-00-00.fz2", "set2-00-01.fz2"})
    ASSERT_TRUE(
        fixture::WriteFile(Path(name), ZoomRecordBytes(*SampleVehicle(21, true), LayerZoom2)));

  ASSERT_TRUE(SaveDocumentAs(doc, Path("set2.kwy")).ok);
  EXPECT_EQ(QDir(dir.path()).entryList({"set2*"}, QDir::Files),
            (QStringList{"set2-00-01.fz2", "set2.kwy"}));
  ExpectSameDocument(doc, *Load("set2.kwy"));
  EXPECT_TRUE(QFileInfo::exists(Path("set1-00-01.fz2"))); // the old name keeps its files
}

TEST_F(ZoomSaveTest, LayerThatMovesKeepsItsOldFileUntilTheNewOneIsWritten) {
  // Vehicle A, with a zoom 2 layer, and B, without, of the same length; then
  // B takes A's place, so A's old file lies under the name of a position
  // whose vehicle has no zoom 2 layer.
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  auto &vehicles = doc.Fleets[0]->Vehicles;
  vehicles.push_back(SampleVehicle(1, true));
  vehicles.push_back(SampleVehicle(21));
  const auto a = SampleVehicle(1, true);
  ASSERT_TRUE(SaveDocument(doc).ok);
  std::swap(vehicles[0], vehicles[1]);

  // A's new file cannot be written: its old one is its only copy on disk.
  ASSERT_TRUE(QDir(dir.path()).mkpath("set1-00-01.fz2/inside"));
  const FileOutcome failed = SaveDocument(doc);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.failedPaths, QStringList{Path("set1-00-01.fz2")});
  const auto kept = std::make_unique<TVehicle>();
  kept->Length = a->Length;
  ASSERT_EQ(ReadZoomFile(*kept, Path("set1-00-00.fz2"), LayerZoom2), ZoomReadResult::Read);
  ExpectSameLayerPixels(*a, *kept, LayerZoom2);

  ASSERT_TRUE(QDir(Path("set1-00-01.fz2")).removeRecursively());
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_EQ(Files(), (QStringList{"set1-00-01.fz2", "set1.kwy"}));
  const auto back = Load("set1.kwy");
  ExpectSameDocument(doc, *back);
  ExpectSameVehicle(*a, *back->Fleets[0]->Vehicles[1]);
}

TEST_F(ZoomSaveTest, PastedVehicleIsWrittenWhereItsRecordSaysItWasWritten) {
  // X is cut; its record remembers position 1. The save moves W, of the same
  // length, there; then X is pasted back at 1: the file under that name
  // holds W's layer.
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  auto &vehicles = doc.Fleets[0]->Vehicles;
  for (const int seed : {1, 21, 41})
    vehicles.push_back(SampleVehicle(seed, true));
  ASSERT_TRUE(SaveDocument(doc).ok);
  ByteWriter record;
  WriteVehicleRecord(record, *vehicles[1]);
  vehicles.erase(vehicles.begin() + 1);
  ASSERT_TRUE(SaveDocument(doc).ok);

  ByteReader in(record.data());
  auto pasted = ReadVehicleRecord(in);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->ZoomModified, (std::array<bool, 2>{false, true})) << "only its layers";
  vehicles.insert(vehicles.begin() + 1, std::move(pasted));
  ASSERT_TRUE(SaveDocument(doc).ok);
  ExpectSameDocument(doc, *Load("set1.kwy"));
}

TEST_F(ZoomSaveTest, PositionsFrom256OnKeepTheirOwnFiles) {
  // The document file stores a vehicle's number in 8 bits: position 256 is
  // stored as 0, 257 as 1. Vehicles 0, 1 and 256 have zoom 2 layers of their
  // own, 257 none; all have the same length.
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  auto &vehicles = doc.Fleets[0]->Vehicles;
  for (int i = 0; i < 258; ++i) {
    auto v = std::make_unique<TVehicle>();
    v->Steam.fill(1); // what a reader sets for unused entries
    if (i == 0 || i == 1 || i == 256) {
      v->CreateLayer(LayerZoom2);
      PaintLayer(*v, LayerZoom2, i);
    }
    vehicles.push_back(std::move(v));
  }
  ASSERT_TRUE(SaveDocument(doc).ok);
  const auto back = Load("set1.kwy");
  ExpectSameDocument(doc, *back);
  EXPECT_EQ(back->Fleets[0]->Vehicles[256]->ZoomFilePos[LayerZoom2],
            (std::array<std::int8_t, 2>{0, 0})); // 256 in 8 bits

  // Loaded so, the next save leaves every file as it is.
  for (const QString &name : QDir(dir.path()).entryList({"*.fz2"}, QDir::Files))
    ASSERT_TRUE(fixture::WriteFile(Path(name), ReadWholeFile(Path(name)) + "+"));
  ASSERT_TRUE(SaveDocument(*back).ok);
  EXPECT_EQ(QDir(dir.path()).entryList({"*.fz2"}, QDir::Files),
            (QStringList{"set1-00-00.fz2", "set1-00-01.fz2", "set1-00-256.fz2"}));
  EXPECT_TRUE(ReadWholeFile(Path("set1-00-256.fz2")).endsWith("+"));
}

TEST_F(ZoomSaveTest, FilesThatCouldNotBeReadStayOnDisk) {
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1));
  ASSERT_TRUE(SaveDocument(doc).ok);
  ASSERT_TRUE(fixture::WriteFile(Path("set1-00-00.fz4"), "not a zoom file"));
  ASSERT_TRUE(fixture::WriteFile(Path("set1-00-00.fz2"), "Zoom2\x1A"
                                                         "FZG2\x03\x85")); // cut short
  const auto back = Load("set1.kwy");
  EXPECT_FALSE(back->Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom4]);
  EXPECT_FALSE(back->Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  EXPECT_TRUE(back->ZoomFileLists[LayerZoom4].IsEmpty());
  ASSERT_TRUE(SaveDocument(*back).ok);
  EXPECT_EQ(ReadWholeFile(Path("set1-00-00.fz4")), "not a zoom file");
  EXPECT_TRUE(QFileInfo::exists(Path("set1-00-00.fz2")));
}

TEST_F(ZoomSaveTest, OnlyThisDocumentsOwnFilesAreDeleted) {
  if (QFileInfo::exists(dir.path().toUpper()) || QFileInfo::exists(dir.path().toLower()))
    GTEST_SKIP() << "file names ignore letter case here";
  // Two documents whose names differ only in letter case share the folder.
  for (const char *name : {"Set1.kwy", "set1.kwy"}) {
    TDocument doc;
    doc.FileName = Path(name);
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
  }
  QDir(dir.path()).mkdir("other");
  ASSERT_TRUE(fixture::WriteFile(Path("other/Set1-00-01.fz2"), "foreign"));
  ASSERT_TRUE(fixture::WriteFile(Path("set2-00-01.fz2"), "foreign"));

  const auto doc = Load("Set1.kwy");
  EXPECT_EQ(doc->ZoomFileLists[LayerZoom2], QStringList{Path("Set1-00-00.fz2")});
  doc->ZoomFileLists[LayerZoom2] << Path("other/Set1-00-01.fz2") << Path("set2-00-01.fz2")
                                 << Path("set1-00-00.fz2");
  doc->Fleets[0]->Vehicles[0]->FreeLayer(LayerZoom2);
  ASSERT_TRUE(SaveDocument(*doc).ok);
  EXPECT_FALSE(QFileInfo::exists(Path("Set1-00-00.fz2")));
  EXPECT_TRUE(QFileInfo::exists(Path("set1-00-00.fz2")));
  EXPECT_TRUE(QFileInfo::exists(Path("set2-00-01.fz2")));
  EXPECT_TRUE(QFileInfo::exists(Path("other/Set1-00-01.fz2")));
  EXPECT_TRUE(doc->ZoomFileLists[LayerZoom2].IsEmpty());
}

// Sets renamed where names ignore letter case: the document's zoom files
// under another spelling still hold its layers, and a save writes them under
// the document's own spelling and removes the old files.
TEST_F(ZoomSaveTest, RenamedSetKeepsItsLayersAndTakesTheDocumentsSpelling) {
  if (!fixture::RenameTakesOtherLetterCase(dir.path()))
    GTEST_SKIP() << "this file system keeps the old spelling of a file renamed in other letter "
                    "case";
  const struct {
    const char *document;
    QString (*spelling)(const QString &name); // the zoom files' names on disk
  } cases[] = {
      {"EXAMPLE.KWY", [](const QString &name) { return name.toUpper(); }},
      {"Mixed.kwy", [](const QString &name) { return name.toLower(); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.document);
    for (const QString &name : Files())
      ASSERT_TRUE(QFile::remove(Path(name)));
    TDocument doc;
    FillSampleDocument(doc);
    doc.FileName = Path(c.document);
    ASSERT_TRUE(SaveDocument(doc).ok);
    const QStringList own = Files();
    QStringList renamed;
    for (const QString &name : own) {
      const QString other = name.endsWith(".kwy", Qt::CaseInsensitive) ? name : c.spelling(name);
      if (other != name) {
        ASSERT_TRUE(QFile::rename(Path(name), Path(other)));
      }
      renamed << other;
    }
    ASSERT_EQ(Files(), Sorted(renamed));

    const auto back = Load(c.document);
    ExpectSameDocument(doc, *back);
    ASSERT_TRUE(SaveDocument(*back).ok);
    EXPECT_EQ(Files(), Sorted(own));
    ExpectSameDocument(doc, *Load(c.document));
    // The document knows its files by their new names: the next save
    // writes none of them.
    for (const int layer : {LayerZoom2, LayerZoom4})
      EXPECT_EQ(back->ZoomFileLists[layer].size(), doc.ZoomFileLists[layer].size());
    EXPECT_TRUE(
        back->ZoomFileLists[LayerZoom2].Contains(ZoomFilePath(doc.FileName, {0, 0, LayerZoom2})));
    SaveAndMark(*back);
    ASSERT_TRUE(SaveDocument(*back).ok);
    for (const QString &name : own)
      EXPECT_FALSE(name.contains(".fz") && Written(name)) << name.toStdString();
  }
}

TEST_F(ZoomSaveTest, DocumentsWhoseNamesDifferInLetterCaseKeepTheirOwnFiles) {
  if (FileNameCase() == Qt::CaseInsensitive)
    GTEST_SKIP() << "file names ignore letter case here";
  // myset.kwy has zoom layers; MySet.kwy, beside it, the same vehicles
  // without them.
  TDocument lower;
  FillSampleDocument(lower);
  lower.FileName = Path("myset.kwy");
  ASSERT_TRUE(SaveDocument(lower).ok);
  const QStringList lowerFiles = Files();
  TDocument upper;
  FillSampleDocument(upper);
  for (const auto &fleet : upper.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      for (const int layer : {LayerZoom2, LayerZoom4})
        vehicle->FreeLayer(layer);
  upper.FileName = Path("MySet.kwy");
  ASSERT_TRUE(SaveDocument(upper).ok);

  const auto back = Load("MySet.kwy");
  ExpectSameDocument(upper, *back);
  back->Modified = true;
  ASSERT_TRUE(SaveDocument(*back).ok);
  EXPECT_EQ(Files(), Sorted(lowerFiles + QStringList{"MySet.kwy"}));
  ExpectSameDocument(lower, *Load("myset.kwy"));
}

TEST_F(ZoomSaveTest, ZoomFileThatCannotBeWrittenIsReportedAndTriedAgain) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path("set1.kwy");
  doc.Modified = true;
  ASSERT_TRUE(QDir(dir.path()).mkpath("set1-00-00.fz4/inside"));
  const FileOutcome outcome = SaveDocument(doc);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPaths, QStringList{Path("set1-00-00.fz4")});
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom4]);
  // No file changes at its final name while one of them cannot be written,
  // and the temporary files of the others are gone.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"set1-00-00.fz4"});

  ASSERT_TRUE(QDir(Path("set1-00-00.fz4")).removeRecursively());
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_FALSE(doc.Modified);
  ExpectSameDocument(doc, *Load("set1.kwy"));
}

namespace {

// A Save As over another document takes its place: that document's zoom
// files at positions the new one has no vehicle for go too, while a save in
// place keeps what the document never knew, and another document's files
// stay.
TEST_F(ZoomSaveTest, SaveAsOverADocumentRemovesItsZoomFilesThatNoVehicleClaims) {
  TDocument old;
  old.FileName = Path("set1.kwy");
  for (int f = 0; f < 3; ++f) {
    old.Fleets.push_back(std::make_unique<TFleet>());
    for (int v = 0; v < 3; ++v)
      old.Fleets[std::size_t(f)]->Vehicles.push_back(SampleVehicle(10 + v, true));
  }
  ASSERT_TRUE(SaveDocument(old).ok);
  ASSERT_TRUE(QFile::copy(Path("set1-00-00.fz2"), Path("other-02-02.fz2")));

  TDocument doc;
  doc.FileName = Path("new.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(20, true));
  ASSERT_TRUE(SaveDocument(doc).ok);
  // In place, the file of a position the document lacks is no concern of it.
  ASSERT_TRUE(QFile::copy(Path("new-00-00.fz2"), Path("new-00-05.fz2")));
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_TRUE(QFileInfo::exists(Path("new-00-05.fz2")));

  ASSERT_TRUE(SaveDocumentAs(doc, Path("set1.kwy")).ok);
  EXPECT_EQ(Files(), (QStringList{"new-00-00.fz2", "new-00-05.fz2", "new.kwy", "other-02-02.fz2",
                                  "set1-00-00.fz2", "set1.kwy"}));
  const auto back = Load("set1.kwy");
  ASSERT_EQ(back->Fleets.size(), 1u);
  EXPECT_TRUE(back->Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
}

} // namespace
