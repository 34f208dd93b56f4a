/*
 * Checks zoom records, the form in which one zoom layer of a vehicle is stored, first in memory
 * and then as files beside a document. Sample layers are written to bytes and read into fresh
 * vehicles, whose length is set beforehand because a record that does not fit it is refused. Bad
 * records are made by patching or cutting a good one, and must leave the layer absent. The file
 * tests add the result codes, the report of a load and the choice between extensions.
 */
#include "core/clipboard/clipboard_records.h"
#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/zoom_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

// A zoom record of the older 0x83 form: 16-bit flags after the sizes, an
// 8-bit text, legacy graphics unless the flags say otherwise.
QByteArray OldRecord(const TVehicle &v, int layer, std::uint16_t flags, const QByteArray &text,
                     const QByteArray &graphics) {
  ByteWriter out;
  // The literal is split because F is a hexadecimal digit: in one piece the escape would run on as
  // \x1AF.
  out.Bytes("old header\x1A"
            "FZG");
  out.U8(std::uint8_t('0' + LayerScale(layer)));
  out.U8(0x03);
  out.U8(0x83);
  out.U8(0xEE);
  // The length is stored in pixels of the layer: a Length of 2 in zoom 2 is written as 4. The
  // heights and the width are already held per layer and go out as they are.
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

// GoogleTest builds the fixture anew for each test, so each starts with an empty folder.
class ZoomFilesTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

  QTemporaryDir dir;
};

} // namespace

TEST(ZoomRecord, HeaderAndRoundTripOfBothLayers) {
  const auto v = SampleVehicle(6, true, true);
  v->Flags[LayerZoom4] &= ~FlagRunCoded; // written with 0x200 all the same
  for (int layer : {LayerZoom4, LayerZoom2}) {
    SCOPED_TRACE(layer);
    const QByteArray bytes = ZoomRecordBytes(*v, layer);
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
    // The flags come back as stored, so they can differ from the source's only by the bit the
    // writer sets, as in zoom 4, where it was cleared above.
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
  archive.Bytes(ZoomRecordBytes(*v, LayerZoom2));
  const qsizetype end = archive.Pos();
  // A marker right behind the record: had the reader taken a byte too many or too few, the number
  // read at the end would be another.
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
  // 0x8041 lacks the 0x200 of run coding, so the graphics are plain bytes: two sides of 4, two
  // roofs of 4 and two fronts of 2 make 20. The text is split before its e, which would otherwise
  // belong to the escape.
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
  // With a side height of 1 the picture of view 0 has a single row, and it lies at row 27 of the
  // buffer, not at row 0.
  EXPECT_EQ(back.ViewBuffer(0, LayerZoom2).At(0, 27), 0x61842C0Cu);
  // Written again in the current form, and read back the same.
  const QByteArray again = ZoomRecordBytes(back, LayerZoom2);
  // Counted from 0x1A, the letters FZG, the scale digit and 0x03 take places 1 to 5, and the byte
  // that tells the form is at 6.
  EXPECT_EQ(again.at(again.indexOf('\x1A') + 6), '\x85');
  TVehicle third;
  third.Length = 2;
  ByteReader in2(again);
  ASSERT_EQ(ReadZoomRecord(in2, third, LayerZoom2), ZoomReadResult::Read);
  // Writing adds the bit for run coding: 0x8041 | 0x200 = 0x8241.
  EXPECT_EQ(third.Flags[LayerZoom2], 0x8241u);
  EXPECT_EQ(third.ZoomText[LayerZoom2], QStringLiteral("Größe"));
  ExpectSameLayerPixels(back, third, LayerZoom2);
}

TEST(ZoomRecord, RefusedRecordsLeaveTheLayerAbsent) {
  const auto v = SampleVehicle(3, true, true);
  const QByteArray good = ZoomRecordBytes(*v, LayerZoom4);
  const qsizetype sig = good.indexOf('\x1A') + 1;

  // Overwrites as many bytes as it is given in a copy, so the offsets behind them still hold and
  // the good record serves the next case.
  auto patched = [&](qsizetype at, QByteArray bytes) {
    QByteArray b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  // Counted from the signature, the length is at 12, the side height at 14 and the width at 16,
  // two bytes each with the low one first. 0x39 and 0x41 are 57 and 65, more than a zoom 4 buffer
  // holds. Such sizes are answered with WrongSignature too, not with a code of their own.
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
  const QByteArray small = ZoomRecordBytes(tiny, LayerZoom2);
  // Starts with no bytes at all and stops one short of the full size, which would be read.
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
  // The order of these reads matters. The first two fail and must leave zoom 4 absent, or the
  // third could not read it; the fourth is refused only because the third put the layer there.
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
  // The vehicles have no zoom layers yet, so this save leaves the names free for the two files put
  // there below.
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
  // Listed in the order of the vehicles. A wrong length comes with both lengths in pixels of the
  // layer: the file's, and the 30 * 2 = 60 the vehicle calls for.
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
  // The older file is still there, so the next line shows a choice between the two.
  ASSERT_TRUE(fixture::WriteFile(base + ".fz2", "x"));
  EXPECT_EQ(FindZoomFile(base, LayerZoom2), base + ".fz2");
  EXPECT_EQ(FindZoomFile(QString(), LayerZoom2), QString());
}
