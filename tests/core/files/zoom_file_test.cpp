#include "core/clipboard/clipboard_records.h"
#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

QByteArray Record(const TVehicle &v, int layer) {
  ByteWriter out;
  WriteZoomRecord(out, v, layer);
  return out.Take();
}

// A zoom record of the older 0x83 form: 16-bit flags after the sizes, an
// 8-bit text, legacy graphics unless the flags say otherwise.
QByteArray OldRecord(const TVehicle &v, int layer, std::uint16_t flags, const QByteArray &text,
                     const QByteArray &graphics) {
  ByteWriter out;
  out.Bytes("old header\x1A"
            "FZG");
  out.U8(std::uint8_t('0' + LayerScale(layer)));
  out.U8(0x03);
  out.U8(0x83);
  out.U8(0xEE);
  out.U16(std::uint16_t(v.Length * LayerScale(layer)));
  out.U16(v.SideHeight[layer]);
  out.U16(v.Width[layer]);
  out.U16(v.FrontHeight[layer]);
  out.U16(flags);
  out.Bytes(text);
  out.U8(0);
  out.Bytes(graphics);
  return out.Take();
}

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

class ZoomFilesTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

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

TEST(ZoomRecord, HeaderAndRoundTripOfBothLayers) {
  const auto v = SampleVehicle(6, true, true);
  v->Flags[LayerZoom4] &= ~FlagRunCoded; // written with 0x200 all the same
  for (int layer : {LayerZoom4, LayerZoom2}) {
    SCOPED_TRACE(layer);
    const QByteArray bytes = Record(*v, layer);
    const QByteArray digit(1, char('0' + LayerScale(layer)));
    EXPECT_TRUE(bytes.startsWith("Zoom" + digit +
                                 " Graphics file created with ZODUDIVKWY Editor 3.1 Beta0\x1A"
                                 "FZG" +
                                 digit + "\x03\x85\x00\x00"));
    TVehicle back;
    back.Length = v->Length;
    ByteReader in(bytes);
    ASSERT_EQ(ReadZoomRecord(in, back, layer), ZoomReadResult::Read);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(back.Flags[layer] & FlagRunCoded);
    EXPECT_FALSE(back.ZoomModified[layer]);
    EXPECT_EQ(back.SideHeight[layer], v->SideHeight[layer]);
    EXPECT_EQ(back.Width[layer], v->Width[layer]);
    EXPECT_EQ(back.FrontHeight[layer], v->FrontHeight[layer]);
    EXPECT_EQ(back.Flags[layer], v->Flags[layer] | FlagRunCoded);
    EXPECT_EQ(back.ZoomText[layer], v->ZoomText[layer]);
    ExpectSameLayerPixels(*v, back, layer);
  }
}

TEST(ZoomRecord, ReadsAtThePositionAndStopsRightAfterTheRecord) {
  const auto v = SampleVehicle(2, true);
  ByteWriter archive;
  archive.Bytes("archive entry");
  const qsizetype start = archive.Pos();
  archive.Bytes(Record(*v, LayerZoom2));
  const qsizetype end = archive.Pos();
  archive.U32(0x12345678);
  ByteReader in(archive.data());
  in.Seek(start);
  TVehicle back;
  back.Length = v->Length;
  ASSERT_EQ(ReadZoomRecord(in, back, LayerZoom2), ZoomReadResult::Read);
  EXPECT_EQ(in.Pos(), end);
  EXPECT_EQ(in.U32(), 0x12345678u);
}

TEST(ZoomRecord, OlderFormHasSixteenBitFlagsAndAnEightBitText) {
  TVehicle v;
  v.Length = 2;
  v.SideHeight[LayerZoom2] = 1;
  v.Width[LayerZoom2] = 2;
  v.FrontHeight[LayerZoom2] = 1;
  // Legacy graphics: views 0-5, 4 x 1 sides, 2 x 2 roofs, 2 x 1 fronts.
  const QByteArray graphics("\x55\x01\x02\x03"
                            "\x04\x05\x06\x07"
                            "\x08\x09\x0A\x0B"
                            "\x0C\x0D"
                            "\x0E\x0F\x10\x11"
                            "\x12\x13");
  const QByteArray bytes = OldRecord(v, LayerZoom2, 0x8041,
                                     "Gr\xF6\xDF"
                                     "e",
                                     graphics);
  TVehicle back;
  back.Length = 2;
  ByteReader in(bytes);
  ASSERT_EQ(ReadZoomRecord(in, back, LayerZoom2), ZoomReadResult::Read);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.Flags[LayerZoom2], 0x8041u);
  EXPECT_EQ(back.ZoomText[LayerZoom2], QStringLiteral("Größe"));
  EXPECT_EQ(back.ViewBuffer(0, LayerZoom2).At(0, 27), 0x61842C0Cu);
  // Written again in the current form, and read back the same.
  const QByteArray again = Record(back, LayerZoom2);
  EXPECT_EQ(again.at(again.indexOf('\x1A') + 6), '\x85');
  TVehicle third;
  third.Length = 2;
  ByteReader in2(again);
  ASSERT_EQ(ReadZoomRecord(in2, third, LayerZoom2), ZoomReadResult::Read);
  EXPECT_EQ(third.Flags[LayerZoom2], 0x8241u);
  EXPECT_EQ(third.ZoomText[LayerZoom2], QStringLiteral("Größe"));
  ExpectSameLayerPixels(back, third, LayerZoom2);
}

TEST(ZoomRecord, RefusedRecordsLeaveTheLayerAbsent) {
  const auto v = SampleVehicle(3, true, true);
  const QByteArray good = Record(*v, LayerZoom4);
  const qsizetype sig = good.indexOf('\x1A') + 1;

  auto patched = [&](qsizetype at, QByteArray bytes) {
    QByteArray b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  const struct {
    const char *what;
    QByteArray bytes;
    ZoomReadResult result;
  } cases[] = {
      {"no end of text", QByteArray("Zoom4 no end"), ZoomReadResult::WrongSignature},
      {"other scale digit", patched(sig + 3, "2"), ZoomReadResult::WrongSignature},
      {"wrong letters", patched(sig, "FZH"), ZoomReadResult::WrongSignature},
      {"length of zoom 2", patched(sig + 12, QByteArray("\x02\x00", 2)),
       ZoomReadResult::WrongLength},
      {"side height beyond the buffer", patched(sig + 14, QByteArray("\x39\x00", 2)),
       ZoomReadResult::WrongSignature},
      {"width beyond the buffer", patched(sig + 16, QByteArray("\x41\x00", 2)),
       ZoomReadResult::WrongSignature},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TVehicle back;
    back.Length = v->Length;
    ByteReader in(c.bytes);
    EXPECT_EQ(ReadZoomRecord(in, back, LayerZoom4), c.result);
    EXPECT_FALSE(back.ZoomPresent[LayerZoom4]);
    EXPECT_FALSE(back.LayerPresent(LayerZoom4));
  }
  // Every truncation of a small record leaves the layer absent.
  TVehicle tiny;
  tiny.Length = 4;
  tiny.CreateLayer(LayerZoom2);
  tiny.SideHeight[LayerZoom2] = 3;
  tiny.Width[LayerZoom2] = 4;
  tiny.FrontHeight[LayerZoom2] = 2;
  tiny.ZoomText[LayerZoom2] = QStringLiteral("tiny");
  PaintLayer(tiny, LayerZoom2, 1);
  const QByteArray small = Record(tiny, LayerZoom2);
  for (qsizetype size = 0; size < small.size(); ++size) {
    TVehicle back;
    back.Length = tiny.Length;
    ByteReader in(QByteArrayView(small).first(size));
    ASSERT_NE(ReadZoomRecord(in, back, LayerZoom2), ZoomReadResult::Read) << size;
    ASSERT_FALSE(back.ZoomPresent[LayerZoom2]) << size;
  }
}

TEST_F(ZoomFilesTest, ReadZoomFileResultCodes) {
  const auto v = SampleVehicle(1, true, true);
  ASSERT_TRUE(WriteZoomFile(*v, Path("z.fz4"), LayerZoom4));
  EXPECT_EQ(Files(), QStringList{"z.fz4"}); // no temporary file left
  TVehicle fresh;
  fresh.Length = v->Length;
  EXPECT_EQ(ReadZoomFile(fresh, Path("missing.fz4"), LayerZoom4), ZoomReadResult::CannotOpen);
  EXPECT_EQ(ReadZoomFile(fresh, Path("z.fz4"), LayerZoom2), ZoomReadResult::WrongSignature);
  EXPECT_EQ(ReadZoomFile(fresh, Path("z.fz4"), LayerZoom4), ZoomReadResult::Read);
  EXPECT_EQ(ReadZoomFile(fresh, Path("z.fz4"), LayerZoom4), ZoomReadResult::AlreadyPresent);
  TVehicle shorter;
  shorter.Length = std::uint16_t(v->Length - 2);
  EXPECT_EQ(ReadZoomFile(shorter, Path("z.fz4"), LayerZoom4), ZoomReadResult::WrongLength);
  EXPECT_FALSE(shorter.ZoomPresent[LayerZoom4]);
  EXPECT_EQ(shorter.Flags[LayerZoom4], v->Flags[LayerZoom4]); // read before the length
}

TEST_F(ZoomFilesTest, ALoadNamesEachUnreadZoomFileWithWhy) {
  TDocument doc;
  doc.FileName = Path("set.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  for (int length : {30, 30}) {
    doc.Fleets[0]->Vehicles.push_back(std::make_unique<TVehicle>());
    doc.Fleets[0]->Vehicles.back()->Length = std::uint16_t(length);
  }
  ASSERT_TRUE(SaveDocument(doc).ok);
  // The first vehicle's place holds a coach's zoom 2 layer, the second's a
  // file that is no zoom record.
  const auto coach = SampleVehicle(4, true);
  const QString other = ZoomBaseName(doc.FileName, 0, 0) + ZoomExtension(LayerZoom2);
  const QString broken = ZoomBaseName(doc.FileName, 0, 1) + ZoomExtension(LayerZoom4);
  ASSERT_TRUE(WriteZoomFile(*coach, other, LayerZoom2));
  ASSERT_TRUE(fixture::WriteFile(broken, "not a zoom file"));

  TDocument back;
  back.FileName = doc.FileName;
  const FileOutcome outcome = LoadDocument(back);
  ASSERT_TRUE(outcome.ok);
  const std::vector<UnreadZoomFile> expected{
      {other, ZoomReadResult::WrongLength, coach->Length * 2, 60},
      {broken, ZoomReadResult::WrongSignature}};
  EXPECT_EQ(outcome.unreadableZoomFiles, expected);
}

TEST_F(ZoomFilesTest, FindZoomFilePrefersTheCurrentExtension) {
  const QString base = Path("d-00-00");
  EXPECT_EQ(FindZoomFile(base, LayerZoom2), QString());
  ASSERT_TRUE(fixture::WriteFile(base + ".fzz", "x"));
  EXPECT_EQ(FindZoomFile(base, LayerZoom2), base + ".fzz");
  EXPECT_EQ(FindZoomFile(base, LayerZoom4), QString());
  ASSERT_TRUE(fixture::WriteFile(base + ".fz2", "x"));
  EXPECT_EQ(FindZoomFile(base, LayerZoom2), base + ".fz2");
  EXPECT_EQ(FindZoomFile(QString(), LayerZoom2), QString());
}

TEST_F(ZoomFilesTest, SecondSaveWithoutChangesWritesNothing) {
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

TEST_F(ZoomFilesTest, LoadingReadsEveryZoomFileAndTheFirstSaveKeepsThem) {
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

TEST_F(ZoomFilesTest, OlderExtensionIsReadThenReplaced) {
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

TEST_F(ZoomFilesTest, DeletedVehicleAndSwitchedOffLayerLoseTheirFiles) {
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

TEST_F(ZoomFilesTest, StoredNumbersOtherThanThePositionKeepEveryLayer) {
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

TEST_F(ZoomFilesTest, SaveLeavesNoFileThatLoadingWouldGiveAVehicleWithoutTheLayer) {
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
                                     Record(*file.from, layer)));
    }

    const auto loaded = Load("set1.kwy");
    EXPECT_EQ(loaded->Fleets[0]->Vehicles[0]->ZoomPresent, (std::array<bool, 2>{false, false}));
    ASSERT_TRUE(SaveDocument(*loaded).ok);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.fz?"}, QDir::Files), c.staying);
    ExpectSameDocument(*loaded, *Load("set1.kwy"));
  }
}

TEST_F(ZoomFilesTest, SaveAsOverAnotherDocumentsFilesKeepsNoneThatLoadingWouldAdopt) {
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1));
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(2, true));
  ASSERT_TRUE(SaveDocument(doc).ok);
  // Another document saved as set2 before: a zoom 2 file for each position.
  for (const char *name : {"set2-00-00.fz2", "set2-00-01.fz2"})
    ASSERT_TRUE(fixture::WriteFile(Path(name), Record(*SampleVehicle(21, true), LayerZoom2)));

  ASSERT_TRUE(SaveDocumentAs(doc, Path("set2.kwy")).ok);
  EXPECT_EQ(QDir(dir.path()).entryList({"set2*"}, QDir::Files),
            (QStringList{"set2-00-01.fz2", "set2.kwy"}));
  ExpectSameDocument(doc, *Load("set2.kwy"));
  EXPECT_TRUE(QFileInfo::exists(Path("set1-00-01.fz2"))); // the old name keeps its files
}

TEST_F(ZoomFilesTest, LayerThatMovesKeepsItsOldFileUntilTheNewOneIsWritten) {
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

TEST_F(ZoomFilesTest, PastedVehicleIsWrittenWhereItsRecordSaysItWasWritten) {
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

TEST_F(ZoomFilesTest, PositionsFrom256OnKeepTheirOwnFiles) {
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

TEST_F(ZoomFilesTest, FilesThatCouldNotBeReadStayOnDisk) {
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

TEST_F(ZoomFilesTest, OnlyThisDocumentsOwnFilesAreDeleted) {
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

TEST_F(ZoomFilesTest, ZoomFileThatCannotBeWrittenIsReportedAndTriedAgain) {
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
