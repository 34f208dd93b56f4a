// The caps on document and zoom files hold what the format can hold, the
// writers never exceed them, and a small document that claims vast memory is
// refused before anything is made.
#include "core/files/document_file.h"
#include "core/files/file_caps.h"
#include "core/files/zoom_file.h"
#include "core/io/byte_writer.h"
#include "core/platform/memory.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

constexpr std::uint32_t EveryView =
    FlagRunCoded | FlagExtraFrontRear | FlagExtraSide | FlagDoorsLeft | FlagDoorsRight;

// Every pixel differs from the one before it, so that the run form writes a
// literal word for each.
void PaintLiterals(TVehicle &v, int layer, std::uint32_t seed) {
  for (int view = 0; view < ViewCount; ++view) {
    const ViewPixels b = v.ViewBuffer(view, layer);
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        b.At(x, y) = PixelWord((seed + std::uint32_t(x + y * b.width + view)) % 0x00FFFFFFu);
  }
}

// A vehicle at its largest: every view at the largest sizes, every text at
// the length the reader keeps, every steam point.
std::unique_ptr<TVehicle> LargestVehicle(std::uint32_t seed) {
  auto v = std::make_unique<TVehicle>();
  v->Length = MaxLength;
  v->SideHeight[LayerNormal] = MaxHeight;
  v->Width[LayerNormal] = MaxWidth;
  v->FrontHeight[LayerNormal] = MaxHeight;
  v->Flags[LayerNormal] = EveryView;
  v->SteamCount = MaxSteamPoints;
  for (QString &text : v->Info)
    text = QString(MaxInfoLength, QChar(u'x'));
  PaintLiterals(*v, LayerNormal, seed);
  return v;
}

void FillLargestDocument(TDocument &doc, int fleets) {
  doc.InfoText = QString(int(MaxDocumentInfoTextBytes), QChar(u'i'));
  for (int f = 0; f < fleets; ++f) {
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = QString(MaxFleetNameLength, QChar(u'f'));
    for (int i = 0; i < MaxVehiclesPerFleet; ++i)
      fleet->Vehicles.push_back(LargestVehicle(std::uint32_t(f * 100 + i)));
    doc.Fleets.push_back(std::move(fleet));
  }
}

TEST(FileCaps, LargestDocumentOfTheEditingLimitsFitsAndOneMoreFleetIsNotWritten) {
  QTemporaryDir dir;
  TDocument doc;
  doc.FileName = dir.filePath("largest.kwy");
  FillLargestDocument(doc, MaxFleets);
  const qsizetype size = DocumentBytes(doc).size();
  EXPECT_LE(std::uint64_t(size), MaxDocumentFileBytes);
  // The cap is the worst case itself, not a multiple of it.
  EXPECT_GT(std::uint64_t(size), MaxDocumentFileBytes / 100 * 95);
  ASSERT_TRUE(SaveDocument(doc).ok);
  TDocument back;
  back.FileName = doc.FileName;
  EXPECT_TRUE(LoadDocument(back).ok);

  // A document the reader would refuse is not written: what was saved opens.
  FillLargestDocument(doc, 1);
  doc.Modified = true;
  const QByteArray before = ReadWholeFile(doc.FileName);
  const FileOutcome outcome = SaveDocument(doc);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPaths, QStringList{doc.FileName});
  EXPECT_EQ(outcome.status.problem, FileProblem::TooLarge);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(ReadWholeFile(doc.FileName), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"largest.kwy"});
}

TEST(FileCaps, LargestZoomRecordsFitTheirCaps) {
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    SCOPED_TRACE(layer);
    auto v = LargestVehicle(7);
    v->CreateLayer(layer);
    const int s = LayerScale(layer);
    v->SideHeight[layer] = std::uint16_t(MaxHeight * s);
    v->Width[layer] = std::uint16_t(MaxWidth * s);
    v->FrontHeight[layer] = std::uint16_t(MaxHeight * s);
    v->Flags[layer] = EveryView;
    v->ZoomText[layer] = QString(MaxInfoLength, QChar(u'z'));
    PaintLiterals(*v, layer, 3);
    ByteWriter out;
    WriteZoomRecord(out, *v, layer);
    EXPECT_LE(std::uint64_t(out.Pos()), MaxZoomFileBytes(layer));
    EXPECT_GT(std::uint64_t(out.Pos()), MaxZoomFileBytes(layer) / 100 * 95);
  }
}

// A document of `fleets` fleets of `perFleet` vehicles of no size: 24 bytes
// each in the file, a whole normal layer each in memory. `listings` table
// entries name each block.
QByteArray ZeroSizeVehicles(int fleets, int perFleet, int listings = 1) {
  ByteWriter out;
  out.Bytes("x\x1A\x46\x5A\xC7\x38");
  out.U8(83);
  const qsizetype table = out.Pos();
  const int entries = fleets * listings;
  out.Bytes(QByteArray(6 * entries + 2, '\0'));
  for (int f = 0; f < fleets; ++f) {
    const auto tag = std::uint16_t(4000 + f);
    for (int k = 0; k < listings; ++k) {
      const qsizetype entry = table + 6 * (f * listings + k);
      out.PatchU16(entry, tag);
      out.PatchU32(entry + 2, std::uint32_t(out.Pos() - entry - 6));
    }
    out.U16(tag);
    out.U16(std::uint16_t(perFleet));
    out.U32(0x8000);
    out.U32(std::uint32_t(1 + 5 * perFleet));
    out.U16(0); // the name
    for (int i = 0; i < 5 * perFleet; ++i)
      out.U16(0);
    for (int i = 0; i < perFleet; ++i) {
      out.U8(std::uint8_t(i));
      for (int k = 0; k < 4; ++k)
        out.U16(0); // length and sizes
      out.U32(FlagRunCoded);
      out.U8(0); // no steam points; no graphics for views of no size
    }
  }
  return out.Take();
}

class MemoryBudgetTest : public ::testing::Test {
protected:
  void TearDown() override { SetMemoryBudget(0); }
  QTemporaryDir dir;
};

TEST_F(MemoryBudgetTest, DocumentClaimingMoreThanTheBudgetIsRefusedWhole) {
  // 10,000 vehicles in 240 KB would take 1.5 GB; five fleets of 2,000 each
  // would pass a check of each fleet against what is free on a large
  // machine, but together they exceed a budget of 1 GiB.
  const QByteArray bytes = ZeroSizeVehicles(5, 2000);
  EXPECT_LT(bytes.size(), 250 * 1024);
  const std::uint64_t claimed = DocumentMemoryBytes(bytes);
  EXPECT_GE(claimed, 10000 * LayerMemoryBytes(LayerNormal));
  SetMemoryBudget(std::uint64_t(1) << 30);
  ASSERT_TRUE(fixture::WriteFile(dir.filePath("amplified.kwy"), bytes));
  TDocument doc;
  doc.FileName = dir.filePath("amplified.kwy");
  const FileOutcome outcome = LoadDocument(doc);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.status.problem, FileProblem::OutOfMemory);
  EXPECT_TRUE(doc.Fleets.empty());

  // Within the budget the same kind of document opens.
  ASSERT_TRUE(fixture::WriteFile(doc.FileName, ZeroSizeVehicles(2, 10)));
  const FileOutcome small = LoadDocument(doc);
  EXPECT_TRUE(small.ok);
  EXPECT_EQ(doc.Fleets.size(), 2u);
}

TEST_F(MemoryBudgetTest, TheBudgetCountsZoomLayersToo) {
  TDocument doc;
  doc.FileName = dir.filePath("zoomed.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true, true));
  ASSERT_TRUE(SaveDocument(doc).ok);
  // Room for the vehicle (151 KB), not for its zoom layers (3 MB).
  SetMemoryBudget(2 << 20);
  TDocument back;
  back.FileName = doc.FileName;
  const FileOutcome outcome = LoadDocument(back);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.status.problem, FileProblem::OutOfMemory);
  SetMemoryBudget(64 << 20);
  EXPECT_TRUE(LoadDocument(back).ok);
}

TEST(DocumentMemoryBytes, ABlockListedManyTimesCountsOnce) {
  EXPECT_EQ(DocumentMemoryBytes(ZeroSizeVehicles(1, 100, 50)),
            DocumentMemoryBytes(ZeroSizeVehicles(1, 100)));
  EXPECT_EQ(DocumentMemoryBytes(ZeroSizeVehicles(3, 100)),
            3 * DocumentMemoryBytes(ZeroSizeVehicles(1, 100)));
  EXPECT_EQ(DocumentMemoryBytes("no signature"), 0u);
}

} // namespace
