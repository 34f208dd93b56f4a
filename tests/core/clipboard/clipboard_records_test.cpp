/*
 * Checks the binary records that carry vehicles and fleets over the clipboard: sizes, fixed
 * offsets, exact round trips and the refusal of damaged input. The tests write model objects with
 * the record writers, and for damaged input they cut those bytes or overwrite some at known
 * offsets, so the offsets below must follow the layout. Pixel buffers travel whole, whatever the
 * vehicle's extents, so a vehicle's record size depends on which zoom layers it has. A fleet
 * record is a short head with its vehicles' records one after another behind it.
 */
#include "core/clipboard/clipboard_records.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

QByteArray VehicleBytes(const TVehicle &v) {
  ByteWriter out;
  WriteVehicleRecord(out, v);
  return out.Take();
}

// Offsets inside a vehicle record.
constexpr qsizetype SteamCountAt = 12;
// A text block is 162 bytes: 81 UTF-16 units, for 80 characters and a terminator. Five such blocks
// reach exactly to ZoomFilePosAt, as 31 + 5 x 162 = 841.
constexpr qsizetype InfoAt = 31;
constexpr qsizetype ZoomFilePosAt = 841;
constexpr qsizetype Zoom4PresentAt = 845;

} // namespace

TEST(VehicleRecord, SizesAndPresentBytes) {
  const struct {
    bool zoom2, zoom4;
    // The plain record is 847 bytes and 151040 of normal pixels. Zoom 2 adds 172 bytes and four
    // times those pixels, 604160; zoom 4 adds another 172 and sixteen times, 2416640.
    qsizetype size;
  } cases[] = {{false, false, 151887}, {true, false, 756219}, {true, true, 3173031}};
  for (const auto &c : cases) {
    TVehicle v;
    if (c.zoom2)
      v.CreateLayer(LayerZoom2);
    if (c.zoom4)
      v.CreateLayer(LayerZoom4);
    const QByteArray bytes = VehicleBytes(v);
    EXPECT_EQ(VehicleRecordSize(v), c.size);
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes[Zoom4PresentAt], char(c.zoom4));
    if (!c.zoom4) { // layer 1's present byte follows directly
      EXPECT_EQ(bytes[Zoom4PresentAt + 1], char(c.zoom2));
    }
  }
}

TEST(VehicleRecord, NewVehicleLayout) {
  const QByteArray bytes = VehicleBytes(TVehicle());
  ByteReader in(bytes);
  EXPECT_EQ(in.U16(), 32);
  EXPECT_EQ(in.U16(), 14);
  EXPECT_EQ(in.U16(), 8);
  EXPECT_EQ(in.U16(), 9);
  EXPECT_EQ(in.U32(), 0x8201u);
  in.Seek(ZoomFilePosAt);
  EXPECT_EQ(in.U32(), 0xFFFFFFFFu);
  EXPECT_EQ(in.U16(), 0); // neither zoom layer
  EXPECT_EQ(in.U32(), Transparent);
  in.Seek(bytes.size() - 4);
  EXPECT_EQ(in.U32(), Transparent);
}

TEST(VehicleRecord, RoundTripIsAnExactCopy) {
  for (const auto &[zoom2, zoom4] : {std::pair{false, false}, {true, false}, {true, true}}) {
    auto v = SampleVehicle(7, zoom2, zoom4);
    v->SteamCount = 1; // entries 3 to 8 travel all the same
    v->Steam = {1, 2, 3, -4, 5, -6, 7, 8, 9};
    v->ZoomFilePos = {{{2, 3}, {-1, 5}}};
    v->ZoomModified = {false, false}; // not carried: the paste counts every zoom layer as changed
    v->Number = 9;
    // Pixels outside the extents and in views that do not exist.
    v->ViewBuffer(0, LayerNormal).At(255, 0) = 0x12345678;
    v->ViewBuffer(15, LayerNormal).At(3, 3) = 0xC0ABCDEF;
    if (zoom4)
      v->ViewBuffer(13, LayerZoom4).At(1000, 50) = 0x51000001;
    const QByteArray bytes = VehicleBytes(*v);
    ByteReader in(bytes);
    const auto back = ReadVehicleRecord(in);
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.AtEnd());
    ExpectSameVehicle(*v, *back);
    EXPECT_EQ(back->Flags, v->Flags);
    EXPECT_EQ(back->ZoomFilePos, v->ZoomFilePos);
    // The array goes by layer number with zoom 4 first, so a vehicle with zoom 2 alone comes back
    // as {false, true}.
    EXPECT_EQ(back->ZoomModified, (std::array<bool, 2>{zoom4, zoom2}));
    EXPECT_EQ(back->Number, 0);
    // Writing the copy again catches any carried byte that the comparisons above do not look at.
    EXPECT_EQ(VehicleBytes(*back), bytes);
  }
}

TEST(VehicleRecord, StringBlocksAreCutAtTheirTerminator) {
  TVehicle v;
  v.Info[0] = QString(100, u'x'); // longer than a block holds
  v.Info[1] = QStringLiteral("ab");
  // In the second block "ab" takes units 0 and 1 and the terminator unit 2, so byte 6 is the low
  // byte of unit 3, just behind the text.
  QByteArray bytes = VehicleBytes(v);
  // Whatever follows the terminator inside the block is not part of the text.
  bytes[InfoAt + 162 + 6] = 'z';
  // A block without a terminator (another program's) still gives at most
  // 80 characters.
  for (qsizetype unit = 0; unit < 81; ++unit)
    bytes[InfoAt + 2 * 162 + 2 * unit] = 'y';
  ByteReader in(bytes);
  const auto back = ReadVehicleRecord(in);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Info[0], QString(80, u'x'));
  EXPECT_EQ(back->Info[1], QStringLiteral("ab"));
  EXPECT_EQ(back->Info[2], QString(80, u'y'));

  TFleet fleet;
  ByteWriter out;
  WriteFleetRecord(out, fleet);
  QByteArray fleetBytes = out.Take();
  // All 33 units of the name are filled, which leaves no terminator, so the reader has to stop at
  // 32 characters by itself.
  for (qsizetype unit = 0; unit < 33; ++unit)
    fleetBytes[2 * unit] = 'n';
  ByteReader fleetIn(fleetBytes);
  const auto fleetBack = ReadFleetRecord(fleetIn);
  ASSERT_TRUE(fleetBack);
  EXPECT_EQ(fleetBack->Name, QString(32, u'n'));
}

TEST(VehicleRecord, ShortOrInconsistentBlocksAreRefused) {
  const auto v = SampleVehicle(3, true, false);
  const QByteArray good = VehicleBytes(*v);
  // Overwrites bytes in a copy of the good record without changing its size, so the fields behind
  // them stay in place.
  auto patched = [&](qsizetype at, QByteArray bytes) {
    QByteArray b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  const qsizetype zoom2Part = Zoom4PresentAt + 2;
  // The patched sizes are little-endian: length 258, side height 15 where the buffer has 14 rows,
  // zoom width 33. The case with only the normal layer keeps 847 + 172 + 151040 bytes, so its
  // pixels fall short of the 604160 that zoom 2 needs.
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"fixed part only", good.first(VehicleRecordFixedBytes)},
      {"one byte short", good.first(good.size() - 1)},
      {"zoom 2 claimed, only the normal layer follows",
       good.first(zoom2Part + 4).append(good.last(151040 + 168))},
      {"length beyond the buffer", patched(0, QByteArray("\x02\x01", 2))},
      {"side height beyond the buffer", patched(2, QByteArray("\x0F\x00", 2))},
      {"zoom width beyond the buffer", patched(zoom2Part + 6, QByteArray("\x21\x00", 2))},
      {"zoom 4 claimed", patched(Zoom4PresentAt, QByteArray("\x01", 1))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ByteReader in(c.bytes);
    EXPECT_FALSE(ReadVehicleRecord(in));
  }
  // A steam count above three keeps three points.
  const QByteArray manyPoints = patched(SteamCountAt, QByteArray("\x07", 1));
  ByteReader in(manyPoints);
  const auto back = ReadVehicleRecord(in);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->SteamCount, 3);
}

TEST(FleetRecord, SizeLayoutAndRoundTrip) {
  TFleet fleet;
  fleet.Name = QStringLiteral("Güterzug");
  fleet.Vehicles.push_back(std::make_unique<TVehicle>());
  fleet.Vehicles.push_back(SampleVehicle(4, true));
  fleet.Vehicles.push_back(std::make_unique<TVehicle>());
  ByteWriter out;
  WriteFleetRecord(out, fleet);
  const QByteArray bytes = out.Take();
  // The head is 66 bytes of name and one count byte.
  EXPECT_EQ(FleetRecordSize(fleet), 67 + 2 * 151887 + 756219);
  EXPECT_EQ(bytes.size(), FleetRecordSize(fleet));
  EXPECT_EQ(bytes[66], char(3));

  ByteReader in(bytes);
  const auto back = ReadFleetRecord(in);
  ASSERT_TRUE(back);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back->Name, fleet.Name);
  ASSERT_EQ(back->Vehicles.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    ExpectSameVehicle(*fleet.Vehicles[i], *back->Vehicles[i]);

  TFleet three;
  for (int i = 0; i < 3; ++i)
    three.Vehicles.push_back(std::make_unique<TVehicle>());
  EXPECT_EQ(FleetRecordSize(three), 67 + 3 * 151887);

  // The cuts leave nothing, a name without its count, a count without vehicles, and a last vehicle
  // one byte short.
  for (const qsizetype size : {qsizetype(0), qsizetype(66), qsizetype(67), bytes.size() - 1}) {
    ByteReader cut(QByteArrayView(bytes).first(size));
    EXPECT_FALSE(ReadFleetRecord(cut)) << size;
  }
  QByteArray more = bytes;
  // Three vehicles follow where 200 are claimed; the fleet is refused whole instead of coming back
  // with those three.
  more[66] = char(200); // a count the block cannot hold
  ByteReader claimed(more);
  EXPECT_FALSE(ReadFleetRecord(claimed));
}
