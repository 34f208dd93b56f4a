// The limits of what the readers take: a document holding more than the
// editing commands allow opens and saves whole, and counts that would need
// more memory than the machine has are refused before anything is made.
#include "core/files/document_file.h"
#include "core/files/file_caps.h"
#include "core/files/zoom_file.h"
#include "core/import/catalogue.h"
#include "core/import/ufg_file.h"
#include "core/platform/memory.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/many_fleets.h"
#include "support/model_samples.h"
#include "support/ufg_writer.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace kwy;

namespace {

// Stands in for a machine that has only `bytes` of memory left.
class MemoryCap {
public:
  explicit MemoryCap(std::uint64_t bytes) { SetMemoryCap(bytes); }
  ~MemoryCap() { SetMemoryCap(0); }
  MemoryCap(const MemoryCap &) = delete;
  MemoryCap &operator=(const MemoryCap &) = delete;
};

// `fleets` fleets of one vehicle each, the first of `firstFleet` vehicles,
// every vehicle with both zoom layers.
void FillZoomedDocument(TDocument &doc, int fleets, int firstFleet) {
  for (int f = 0; f < fleets; ++f) {
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = QStringLiteral("Fleet %1").arg(f);
    for (int v = 0; v < (f == 0 ? firstFleet : 1); ++v)
      fleet->Vehicles.push_back(test::SampleVehicle(f + v, true, true));
    doc.Fleets.push_back(std::move(fleet));
  }
}

} // namespace

TEST(ReaderLimits, DocumentBeyondTheEditingLimitsOpensAndSavesWhole) {
  QTemporaryDir dir;
  TDocument doc;
  doc.FileName = dir.filePath("big.kwy");
  FillZoomedDocument(doc, MaxFleets + 1, MaxVehiclesPerFleet + 1);
  const FileOutcome saved = SaveDocument(doc);
  ASSERT_TRUE(saved.ok) << qPrintable(saved.failedPaths.join(", "));
  // Fleet and vehicle numbers of two digits and more name their zoom files.
  EXPECT_TRUE(QFileInfo::exists(ZoomBaseName(doc.FileName, 10, 0) + ZoomExtension(LayerZoom4)));
  EXPECT_TRUE(QFileInfo::exists(ZoomBaseName(doc.FileName, 0, 16) + ZoomExtension(LayerZoom2)));

  TDocument read;
  read.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(read).ok);
  test::ExpectSameDocument(doc, read);

  // Saved again unchanged, it writes the document and leaves every zoom file.
  const QString last = ZoomBaseName(doc.FileName, 0, 16) + ZoomExtension(LayerZoom4);
  QFile marked(last);
  ASSERT_TRUE(marked.open(QIODevice::WriteOnly) && marked.write("untouched") == 9);
  marked.close();
  read.Modified = true;
  ASSERT_TRUE(SaveDocument(read).ok);
  EXPECT_EQ(test::ReadWholeFile(last), QByteArray("untouched"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(),
            1 + 2 * (MaxFleets + MaxVehiclesPerFleet + 1));
}

TEST(ReaderLimits, DocumentNeedingMoreMemoryThanThereIsIsRefused) {
  QTemporaryDir dir;
  TDocument doc;
  doc.FileName = dir.filePath("set1.kwy");
  FillZoomedDocument(doc, 1, 2);
  ASSERT_TRUE(SaveDocument(doc).ok);
  const std::uint64_t zoomLayers = LayerMemoryBytes(LayerZoom4) + LayerMemoryBytes(LayerZoom2);

  struct Case {
    const char *name;
    std::uint64_t memory;
    bool opens;
  };
  const Case cases[] = {
      {"not the normal layers", LayerMemoryBytes(LayerNormal), false},
      {"the zoom layers of one vehicle of two", zoomLayers, false},
      {"the zoom layers of both", 2 * zoomLayers, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryCap cap(c.memory);
    TDocument read;
    read.FileName = doc.FileName;
    const FileOutcome outcome = LoadDocument(read);
    EXPECT_EQ(outcome.ok, c.opens);
    if (c.opens) {
      test::ExpectSameDocument(doc, read);
    } else {
      EXPECT_EQ(outcome.failedPaths, QStringList{doc.FileName});
      EXPECT_TRUE(read.Fleets.empty());
      EXPECT_TRUE(read.InfoText.isEmpty());
    }
  }
}

TEST(ReaderLimits, ImportCountsBeyondMemoryMakeNoVehicles) {
  // Three one-byte cell records of the older format, and three records of
  // the catalogue, would each take three normal layers.
  kwy::testing::UfgFile ufg;
  kwy::testing::UfgFleet fleet;
  fleet.vehicles.resize(3);
  ufg.fleets.push_back(fleet);
  const QByteArray ufgBytes = kwy::testing::WriteUfg(ufg);
  const TVehicle vehicle;
  const QByteArray catalogue =
      fixture::Catalogue({{5001, 0x1, 0, {{&vehicle, 0}, {&vehicle, 1}, {&vehicle, 2}}, {}}});

  for (const auto &[memory, made] : {std::pair{std::uint64_t(0), std::size_t(3)},
                                     {2 * LayerMemoryBytes(LayerNormal), std::size_t(0)}}) {
    SCOPED_TRACE(memory);
    const MemoryCap cap(memory);
    TDocument doc;
    ReadUfgFile(ufgBytes, doc);
    std::size_t vehicles = 0;
    for (const auto &f : doc.Fleets)
      vehicles += f->Vehicles.size();
    EXPECT_EQ(vehicles, made);
    const auto read = ReadSetVehicles(catalogue, GameTexts(), 5001);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->vehicles.size(), made);
  }
}

TEST(ReaderLimits, ZoomLayerBeyondMemoryIsNotMade) {
  const auto source = test::SampleVehicle(1, false, true);
  ByteWriter out;
  WriteZoomRecord(out, *source, LayerZoom4);
  const QByteArray record = out.Take();
  for (const auto &[memory, read] :
       {std::pair{std::uint64_t(0), true}, {LayerMemoryBytes(LayerZoom4) - 1, false}}) {
    SCOPED_TRACE(memory);
    const MemoryCap cap(memory);
    TVehicle vehicle;
    vehicle.Length = source->Length;
    ByteReader in(record);
    EXPECT_EQ(ReadZoomRecord(in, vehicle, LayerZoom4) == ZoomReadResult::Read, read);
    EXPECT_EQ(vehicle.ZoomPresent[LayerZoom4], read);
  }
}

// The most fleets a file under the cap can hold: every check of the reader
// takes n log n steps in them (blocks checked for shared bytes against their
// neighbours), so it opens in well under a second. A check against every
// block read before took minutes; the guard fails the test on such a hang
// (the time itself is the benchmark's).
TEST(ReaderLimits, DocumentOfAMillionEmptyFleetsUnderTheCapOpens) {
  constexpr int Fleets = 1'200'000;
  const QByteArray bytes = test::EmptyFleetsDocument(Fleets);
  ASSERT_LE(std::uint64_t(bytes.size()), MaxDocumentFileBytes);
  ASSERT_GT(bytes.size(), 24'000'000);
  QTemporaryDir dir;
  TDocument doc;
  doc.FileName = dir.filePath("fleets.kwy");
  ASSERT_TRUE(fixture::WriteFile(doc.FileName, bytes));
  const test::Watchdog guard("opening a million empty fleets", std::chrono::seconds(60));
  const FileOutcome outcome = LoadDocument(doc);
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(doc.Fleets.size(), std::size_t(Fleets));
}
