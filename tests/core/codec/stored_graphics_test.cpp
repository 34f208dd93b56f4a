// Graphics kept as read: the readers that keep a layer's bytes accept and
// refuse what the decoders accept and refuse, and whatever a vehicle never
// shown is written as comes out byte for byte as the writer makes it of the
// decoded pixels.
#include "core/clipboard/clipboard_records.h"
#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

using namespace kwy;
using namespace kwy::test;

namespace {

QByteArray Words(const std::vector<std::uint32_t> &words) {
  ByteWriter out;
  out.U32s(words.data(), qsizetype(words.size()));
  return out.Take();
}

// The six views of the smallest vehicle, two pixels each: the twelve pixels
// the test spells out.
TVehicle Tiny() {
  TVehicle v;
  v.Length = 2;
  v.SideHeight[LayerNormal] = 1;
  v.Width[LayerNormal] = 2;
  v.FrontHeight[LayerNormal] = 1;
  return v;
}

// A vehicle twice as long: its first view has four pixels, twenty in all.
TVehicle Small() {
  TVehicle v = Tiny();
  v.Length = 4;
  return v;
}

QByteArray Written(const TVehicle &v, int layer) {
  ByteWriter out;
  WriteRunGraphics(out, v, layer);
  return out.Take();
}

// The layer's pixels made anew and let go of their stored form, so that the
// writer encodes them as it did before layers were kept as read.
void Decode(TDocument &doc) {
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      for (int layer = 0; layer < LayerCount; ++layer)
        vehicle->LayerPixels(layer);
}

QByteArray ZoomRecord(const TVehicle &v, int layer) {
  ByteWriter out;
  WriteZoomRecord(out, v, layer);
  return out.Take();
}

} // namespace

TEST(StoredGraphics, KeptGraphicsReadAsDecodedAndWriteAsTheirPixelsEncode) {
  // The first view's four pixels as the case spells them, then literals for
  // the sixteen of the other views.
  const auto with = [](std::vector<std::uint32_t> head) {
    for (std::uint32_t w = 0x11; w < 0x11 + 16; ++w)
      head.push_back(w);
    return head;
  };
  const struct {
    const char *what;
    std::vector<std::uint32_t> words;
    RunReading reading;
    bool writersForm; // the words the writer makes of their pixels
    TVehicle (*vehicle)() = Small;
  } cases[] = {
      {"the writer's", with({0xC0000000, 0x42, 0x21, 0x22}), RunReading::Plain, true},
      {"the writer's, read extended", with({0xC0000000, 0x42, 0x21, 0x22}), RunReading::Extended,
       true},
      {"a transparent run", with({0xC0010002}), RunReading::Plain, true},
      {"equal neighbours as literals", with({0x42, 0x42, 0x21, 0x22}), RunReading::Plain, false},
      {"a literal that goes on a run", with({0xC0000000, 0x42, 0x42, 0x22}), RunReading::Plain,
       false},
      {"two runs of one value", with({0xC0000000, 0x42, 0xC0000000, 0x42}), RunReading::Plain,
       false},
      {"Transparent as the value of a run", with({0xC0000000, Transparent, 0x21, 0x22}),
       RunReading::Plain, false},
      {"the other word that reads as Transparent", with({0x80010000, 0x41, 0x21, 0x22}),
       RunReading::Plain, false},
      {"a value the writer stores as its colour", with({0xC0000000, 0xC0123456, 0x21, 0x22}),
       RunReading::Plain, false},
      {"bits beyond the count", with({0xC0000100, 0x42, 0x21, 0x22}), RunReading::Plain, false},
      {"a run longer than its view", with({0xC0000005, 0x42}), RunReading::Plain, false},
      {"an extended pattern word", with({0xC0040500, 0x21, 0x22}), RunReading::Extended, false},
      {"an extended run of two words", with({0xC0000100, 0x42, 0x43}), RunReading::Extended, false},
      // A new vehicle: 448 pixels in each side view, 128 in each roof and
      // 72 in each end.
      {"a run one longer than the longest the writer makes",
       {0xC00000FF, 0x42, 0xC00100BD, 0xC00100FE, 0xC00100BE, 0xC001007E, 0xC0010046, 0xC001007E,
        0xC0010046},
       RunReading::Plain,
       false,
       [] { return TVehicle(); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = Words(c.words);
    TVehicle read = c.vehicle();
    ByteReader readIn(bytes);
    ASSERT_TRUE(ReadRunGraphics(readIn, read, LayerNormal, c.reading));
    ASSERT_TRUE(readIn.AtEnd());

    TVehicle kept = c.vehicle();
    ByteReader keptIn(bytes);
    ASSERT_TRUE(StoreRunGraphics(keptIn, kept, LayerNormal, c.reading));
    EXPECT_EQ(keptIn.Pos(), readIn.Pos());
    ASSERT_NE(kept.Stored(LayerNormal), nullptr);
    EXPECT_FALSE(kept.LayerMade(LayerNormal));

    const QByteArray written = Written(kept, LayerNormal);
    EXPECT_FALSE(kept.LayerMade(LayerNormal)); // written without being made
    EXPECT_EQ(written, Written(read, LayerNormal));
    EXPECT_EQ(written == bytes, c.writersForm);
    ExpectSameLayerPixels(read, kept, LayerNormal);
  }
}

TEST(StoredGraphics, ChangedSizesAreWrittenFromThePixelsPlacedAsRead) {
  const QByteArray bytes =
      Words({0xC0000000, 0x42, 0x21, 0x22, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  TVehicle read = Tiny();
  TVehicle kept = Tiny();
  ByteReader readIn(bytes), keptIn(bytes);
  ASSERT_TRUE(ReadRunGraphics(readIn, read, LayerNormal, RunReading::Plain));
  ASSERT_TRUE(StoreRunGraphics(keptIn, kept, LayerNormal, RunReading::Plain));
  // A longer vehicle before anything was shown: the pixels stay where they
  // were read, the extents grow around them.
  for (TVehicle *v : {&read, &kept}) {
    v->Length = 3;
    v->Flags[LayerNormal] |= FlagExtraFrontRear;
  }
  EXPECT_EQ(Written(kept, LayerNormal), Written(read, LayerNormal));
  ExpectSameLayerPixels(read, kept, LayerNormal);
}

TEST(StoredGraphics, KeptGraphicsRefuseWhatTheDecodersRefuse) {
  const QByteArray full = Written(Tiny(), LayerNormal);
  for (qsizetype cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    TVehicle v = Tiny();
    ByteReader in(QByteArrayView(full).first(cut));
    EXPECT_FALSE(StoreRunGraphics(in, v, LayerNormal, RunReading::Plain));
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(v.LayerBlank(LayerNormal));
  }
  TVehicle big = Tiny();
  big.Width[LayerNormal] = 17;
  ByteReader in(full);
  EXPECT_FALSE(StoreRunGraphics(in, big, LayerNormal, RunReading::Plain));
  EXPECT_EQ(in.Pos(), 0);
  EXPECT_FALSE(StoreByteGraphics(in, big, LayerNormal));
  const QByteArray codes(11, '\x01'); // one short of twelve
  TVehicle legacy = Tiny();
  ByteReader fewCodes(codes);
  EXPECT_FALSE(StoreByteGraphics(fewCodes, legacy, LayerNormal));
  EXPECT_TRUE(legacy.LayerBlank(LayerNormal));
}

TEST(StoredGraphics, ALayerWithPixelsAroundItsExtentsIsReadAtOnce) {
  // A made layer keeps what lies outside the extents: it is not kept as read.
  TVehicle v = Tiny();
  v.ViewBuffer(0, LayerNormal).At(5, 0) = 0x99;
  const QByteArray bytes = Written(Tiny(), LayerNormal);
  ByteReader in(bytes);
  ASSERT_TRUE(StoreRunGraphics(in, v, LayerNormal, RunReading::Plain));
  EXPECT_TRUE(v.LayerMade(LayerNormal));
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(5, 0), 0x99u);
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(0, 13), Transparent);
}

TEST(StoredGraphics, ADocumentNeverShownSavesByteForByteAsItsDecodedPixels) {
  QTemporaryDir dir;
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = dir.filePath(QStringLiteral("set1.kwy"));
  ASSERT_TRUE(SaveDocument(doc).ok);

  TDocument read;
  read.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(read).ok);
  for (const auto &fleet : read.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      for (int layer = 0; layer < LayerCount; ++layer)
        if (vehicle->LayerPresent(layer)) {
          EXPECT_FALSE(vehicle->LayerMade(layer)) << layer;
          EXPECT_NE(vehicle->Stored(layer), nullptr) << layer;
        }
  const QByteArray kept = DocumentBytes(read);
  const TVehicle &zoomed = *read.Fleets[0]->Vehicles[0];
  const QByteArray zoom4 = ZoomRecord(zoomed, LayerZoom4);
  EXPECT_FALSE(zoomed.LayerMade(LayerNormal));
  EXPECT_EQ(kept, ReadWholeFile(doc.FileName));

  Decode(read);
  EXPECT_EQ(DocumentBytes(read), kept);
  EXPECT_EQ(ZoomRecord(zoomed, LayerZoom4), zoom4);
  ExpectSameDocument(doc, read);
}

TEST(StoredGraphics, LegacyGraphicsAreKeptAndEncodedAsTheirPixelsAre) {
  const QByteArray codes("\x55\x0F\xFF\xFE\x01\x02\x03\x04\x05\x06\x07\x08", 12);
  TVehicle kept = Tiny();
  TVehicle read = Tiny();
  for (TVehicle *v : {&kept, &read})
    v->Flags[LayerNormal] &= ~FlagRunCoded;
  ByteReader keptIn(codes), readIn(codes);
  ASSERT_TRUE(StoreByteGraphics(keptIn, kept, LayerNormal));
  ASSERT_TRUE(ReadByteGraphics(readIn, read, LayerNormal));
  EXPECT_EQ(keptIn.Pos(), readIn.Pos());
  EXPECT_EQ(kept.Stored(LayerNormal)->form, StoredForm::Bytes);
  EXPECT_EQ(Written(kept, LayerNormal), Written(read, LayerNormal));
  ExpectSameLayerPixels(read, kept, LayerNormal);
}

TEST(StoredGraphics, CopiesOfAVehicleNeverShownCopyItsStoredBytes) {
  TDocument doc;
  FillSampleDocument(doc);
  TDocument read;
  ASSERT_TRUE(ParseDocument(DocumentBytes(doc), read));
  const TVehicle &source = *read.Fleets[0]->Vehicles[0];
  const TVehicle copy(source);
  EXPECT_EQ(copy.Stored(LayerNormal)->Bytes(), source.Stored(LayerNormal)->Bytes());
  EXPECT_FALSE(copy.LayerMade(LayerNormal));

  // The clipboard's record carries every word of the buffers; one read back
  // keeps them as they came and gives the same record again.
  ByteWriter record;
  WriteVehicleRecord(record, copy);
  EXPECT_FALSE(copy.LayerMade(LayerNormal));
  ByteReader in(record.data());
  const auto pasted = ReadVehicleRecord(in);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->Stored(LayerNormal)->form, StoredForm::Words);
  ByteWriter again;
  WriteVehicleRecord(again, *pasted);
  EXPECT_EQ(again.data(), record.data());
  ExpectSameLayerPixels(source, *pasted, LayerNormal);
  EXPECT_EQ(Written(*pasted, LayerNormal), Written(source, LayerNormal));
}

TEST(StoredGraphics, ADocumentDamagedInItsLastGraphicsIsRefusedWhenOpened) {
  QTemporaryDir dir;
  TDocument doc;
  FillSampleDocument(doc);
  const QByteArray good = DocumentBytes(doc);
  // The last word is the last vehicle's last: its run loses its value, or
  // the file ends inside the graphics.
  QByteArray noValue = good;
  noValue.chop(4);
  const QByteArray cases[] = {noValue, good.first(good.size() - 1)};
  for (const QByteArray &bytes : cases) {
    const QString path = dir.filePath(QStringLiteral("damaged.kwy"));
    ASSERT_TRUE(fixture::WriteFile(path, bytes));
    TDocument read;
    read.FileName = path;
    const FileOutcome outcome = LoadDocument(read);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedPaths, QStringList{path});
    EXPECT_TRUE(read.Fleets.empty());
  }
  // A zoom record cut inside its graphics leaves no layer, as before.
  const TVehicle &zoomed = *doc.Fleets[0]->Vehicles[0];
  const QByteArray record = ZoomRecord(zoomed, LayerZoom2);
  TVehicle v;
  v.Length = zoomed.Length;
  ByteReader in(QByteArrayView(record).first(record.size() - 4));
  EXPECT_EQ(ReadZoomRecord(in, v, LayerZoom2), ZoomReadResult::WrongSignature);
  EXPECT_FALSE(v.ZoomPresent[LayerZoom2]);
}

TEST(StoredGraphics, ViewsWithoutPixelsReadFromNothing) {
  // Every extent empty, and no bytes at all: an empty array has no data.
  const QByteArray none;
  for (const int layer : {LayerNormal, LayerZoom4}) {
    SCOPED_TRACE(layer);
    TVehicle read, kept;
    for (TVehicle *v : {&read, &kept}) {
      v->Length = 0;
      v->CreateLayer(layer);
      v->SideHeight[layer] = v->Width[layer] = v->FrontHeight[layer] = 0;
    }
    ByteReader readIn(none), keptIn(none);
    EXPECT_TRUE(ReadRunGraphics(readIn, read, layer, RunReading::Plain));
    EXPECT_TRUE(StoreRunGraphics(keptIn, kept, layer, RunReading::Plain));
    EXPECT_TRUE(Written(kept, layer).isEmpty());
    ExpectSameLayerPixels(read, kept, layer);
  }
}
