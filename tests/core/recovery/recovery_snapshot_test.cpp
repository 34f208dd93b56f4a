/*
 * Checks that a snapshot built from a live document saves to the same bytes and leaves that
 * document's layers as they were. A builder is given the document and the text to show, Step()
 * copies vehicles until its deadline passes and returns true once the copy is whole, and Take()
 * then hands the copy over. The tests drive it with a deadline that never comes, with one already
 * past, and with no vehicles at all.
 */
#include "core/files/document_file.h"
#include "core/recovery/recovery_snapshot.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

// A document as an editor holds it after a while: read from its files (its
// layers stored), then some vehicles edited (made), one added (blank), one
// zoom layer made new.
class SnapshotTest : public ::testing::Test {
protected:
  // Saving one document and loading it into another is what gives live stored layers; the filled
  // sample itself was never read from files. The edits then mix made, stored and blank layers in
  // one document.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TDocument saved;
    saved.FileName = dir.filePath("set1.kwy");
    FillSampleDocument(saved);
    ASSERT_TRUE(SaveDocument(saved).ok);
    live.FileName = saved.FileName;
    ASSERT_TRUE(LoadDocument(live).ok);
    TVehicle &edited = *live.Fleets[0]->Vehicles[0];
    edited.ViewBuffer(0, LayerZoom4).At(3, 50) = 0x00123456;
    edited.ZoomModified[LayerZoom4] = true;
    live.Fleets[1]->Vehicles[2]->ViewBuffer(1, LayerNormal).At(2, 13) = 0x01ABCDEF;
    live.Fleets[1]->Vehicles.push_back(std::make_unique<TVehicle>());
    TVehicle &zoomed = *live.Fleets[1]->Vehicles[0];
    zoomed.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
    zoomed.ZoomText[LayerZoom2] = "new zoom";
    live.Modified = true;
  }

  // One entry for each layer, in the order of fleets, vehicles and layers, so two states compare
  // equal only if no layer changed in either respect.
  struct LayerStates {
    std::vector<bool> made;
    std::vector<bool> stored;
    bool operator==(const LayerStates &) const = default;
  };
  static LayerStates StatesOf(const TDocument &doc) {
    LayerStates states;
    for (const auto &fleet : doc.Fleets)
      for (const auto &vehicle : fleet->Vehicles)
        for (int layer = 0; layer < LayerCount; ++layer) {
          states.made.push_back(vehicle->LayerMade(layer));
          states.stored.push_back(vehicle->Stored(layer) != nullptr);
        }
    return states;
  }

  // Declared before the document, so it is destroyed after it and the files live was read from
  // stay in place until then.
  QTemporaryDir dir;
  TDocument live;
};

} // namespace

TEST_F(SnapshotTest, CopyWritesWhatTheDocumentWouldAndKeepsWhatItKnowsOfItsFiles) {
  const LayerStates before = StatesOf(live);
  SnapshotBuilder builder(live, "the text\r\nas shown");
  // A deadline that is never reached: a single step must copy everything.
  ASSERT_TRUE(builder.Step(RecoveryClock::time_point::max()));
  const std::unique_ptr<TDocument> copy = builder.Take();

  EXPECT_EQ(copy->InfoText, "the text\r\nas shown");
  // The builder got its text as an argument, and live still holds the old one. Without this line
  // the bytes would differ by the text alone.
  live.InfoText = copy->InfoText;
  EXPECT_TRUE(SavedBytes(*copy) == SavedBytes(live));
  EXPECT_EQ(copy->FileName, live.FileName);
  EXPECT_TRUE(copy->Named);
  EXPECT_TRUE(copy->Modified);
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    EXPECT_EQ(copy->ZoomFileLists[layer], live.ZoomFileLists[layer].Paths());
  for (std::size_t f = 0; f < live.Fleets.size(); ++f)
    for (std::size_t v = 0; v < live.Fleets[f]->Vehicles.size(); ++v) {
      const TVehicle &a = *live.Fleets[f]->Vehicles[v];
      const TVehicle &b = *copy->Fleets[f]->Vehicles[v];
      EXPECT_EQ(a.ZoomFilePos, b.ZoomFilePos);
      EXPECT_EQ(a.ZoomModified, b.ZoomModified);
      EXPECT_EQ(a.Number, b.Number);
      // The copy makes no layer of its own until it is written.
      for (int layer = 0; layer < LayerCount; ++layer)
        EXPECT_FALSE(b.LayerMade(layer));
    }
  // Copying neither made the document's stored layers nor let any go.
  EXPECT_EQ(StatesOf(live), before);
}

TEST_F(SnapshotTest, StepsCopyOneVehicleAtLeastAndEndWithTheWholeCopy) {
  SnapshotBuilder whole(live, "text");
  ASSERT_TRUE(whole.Step(RecoveryClock::time_point::max()));

  std::size_t vehicles = 0;
  for (const auto &fleet : live.Fleets)
    vehicles += fleet->Vehicles.size();
  SnapshotBuilder stepped(live, "text");
  // Starts at one because the loop does not count the call that returns true. With three vehicles
  // the calls give false, false, true: two increments and the one here make 3. The last vehicle's
  // own step must report the end, with no empty step after it.
  std::size_t steps = 1;
  // A time already past: each step copies one vehicle.
  while (!stepped.Step(RecoveryClock::time_point::min()))
    ++steps;
  EXPECT_EQ(steps, vehicles);
  EXPECT_TRUE(stepped.Done());
  EXPECT_TRUE(SavedBytes(*stepped.Take()) == SavedBytes(*whole.Take()));
}

// With no vehicle to copy, even a step whose time is already past must finish, and the empty fleet
// must still reach the copy. Named stays false although the document has a file name.
TEST(Snapshot, DocumentWithoutVehiclesIsDoneAtOnce) {
  TDocument doc;
  doc.FileName = "Untitled01.kwy";
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Name = "empty";
  SnapshotBuilder builder(doc, "");
  EXPECT_TRUE(builder.Step(RecoveryClock::time_point::min()));
  const auto copy = builder.Take();
  ASSERT_EQ(copy->Fleets.size(), 1u);
  EXPECT_EQ(copy->Fleets[0]->Name, "empty");
  EXPECT_FALSE(copy->Named);
}
