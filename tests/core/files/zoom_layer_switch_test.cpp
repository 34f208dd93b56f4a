/*
 * Tests the switch that turns one zoom layer of a vehicle on or off. A present layer is removed
 * after a question; an absent one is read from its file if there is one, and otherwise made from
 * the normal layer after a question. The fixture's Switch puts the wanted file in the folder,
 * makes the call and records what was asked, so that a test can check outcome, layer and questions
 * together.
 */
#include "core/files/zoom_file.h"
#include "core/files/zoom_layer_switch.h"
#include "core/save/zoom_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

using namespace kwy;
using namespace kwy::test;

namespace {

// What lies beside the document under the vehicle's zoom file name.
enum class ZoomFileOnDisk { NoFolder, None, Readable, Damaged };

class ZoomLayerSwitchTest : public ::testing::Test {
protected:
  // Switches `layer` of `vehicle`, answering `answer` to the one question
  // the switch may ask (nothing: it must not ask).
  ZoomSwitchOutcome Switch(TVehicle &vehicle, int layer, ZoomFileOnDisk file,
                           std::optional<bool> answer) {
    const QString base = dir.filePath(QStringLiteral("set-00-00"));
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // has to return an outcome.
    if (file == ZoomFileOnDisk::Readable) {
      EXPECT_TRUE(WriteZoomFile(*source, base + ZoomExtension(layer), layer));
    } else if (file == ZoomFileOnDisk::Damaged) {
      EXPECT_TRUE(fixture::WriteFile(base + ZoomExtension(layer), "not a zoom file"));
    }
    return SwitchZoomLayer(vehicle, layer, file == ZoomFileOnDisk::NoFolder ? QString() : base,
                           [&](ZoomQuestion question) {
                             asked.push_back(question);
                             EXPECT_TRUE(answer.has_value()) << "asked without an answer";
                             // An unexpected question fails the test and counts as a no, so the
                             // switch can still finish without removing or making a layer.
                             return answer.value_or(false);
                           });
  }

  // A vehicle of the same length as `source`, with the normal layer only.
  std::unique_ptr<TVehicle> Absent() const {
    // With another length the file written from source would be refused.
    auto v = SampleVehicle(3);
    v->Length = source->Length;
    return v;
  }

  QTemporaryDir dir;
  std::unique_ptr<TVehicle> source = SampleVehicle(3, true, true);
  // Grows over a whole test, so the tests that switch in a loop clear it before each pass.
  std::vector<ZoomQuestion> asked;
};

} // namespace

TEST_F(ZoomLayerSwitchTest, APresentLayerGoesOnlyAfterAYes) {
  for (const int layer : {LayerZoom2, LayerZoom4})
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(testing::Message() << "layer " << layer << " answer " << yes);
      auto v = SampleVehicle(3, true, true);
      asked.clear();
      // A zoom file beside it changes nothing: removing never reads.
      const ZoomSwitchOutcome outcome = Switch(*v, layer, ZoomFileOnDisk::Readable, yes);
      EXPECT_EQ(asked, std::vector<ZoomQuestion>{ZoomQuestion::Remove});
      EXPECT_EQ(outcome.result, yes ? ZoomSwitch::Removed : ZoomSwitch::Kept);
      EXPECT_EQ(v->ZoomPresent[layer], !yes);
      EXPECT_EQ(v->LayerPresent(layer), !yes);
      // 1 - layer gives the other one only because the two zoom layers are numbered 0 and 1.
      EXPECT_TRUE(v->ZoomPresent[1 - layer]); // the other zoom layer stays
    }
}

TEST_F(ZoomLayerSwitchTest, AnAbsentLayerIsReadFromItsFileWithoutAQuestion) {
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    SCOPED_TRACE(testing::Message() << "layer " << layer);
    auto v = Absent();
    asked.clear();
    const ZoomSwitchOutcome outcome = Switch(*v, layer, ZoomFileOnDisk::Readable, std::nullopt);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(outcome.result, ZoomSwitch::Read);
    EXPECT_EQ(outcome.path, dir.filePath("set-00-00") + ZoomExtension(layer));
    EXPECT_EQ(v->ZoomText[layer], source->ZoomText[layer]);
    ExpectSameLayerPixels(*v, *source, layer);
    // Read as it is stored: nothing to write at the next save.
    EXPECT_FALSE(v->ZoomModified[layer]);
  }
}

TEST_F(ZoomLayerSwitchTest, AFileThatCannotBeReadLeavesTheLayerAbsent) {
  auto damaged = Absent();
  const ZoomSwitchOutcome outcome =
      Switch(*damaged, LayerZoom2, ZoomFileOnDisk::Damaged, std::nullopt);
  // A file that is there but cannot be read is not treated as a missing one: no new layer is
  // offered in its place.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(outcome.result, ZoomSwitch::ReadFailed);
  EXPECT_EQ(outcome.path, dir.filePath("set-00-00.fz2"));
  EXPECT_FALSE(damaged->ZoomPresent[LayerZoom2]);

  // A file of another length is refused too.
  auto longer = Absent();
  // In zoom 4 the vehicle now calls for 2 * 4 = 8 pixels more than the file holds.
  longer->Length = std::uint16_t(source->Length + 2);
  EXPECT_EQ(Switch(*longer, LayerZoom4, ZoomFileOnDisk::Readable, std::nullopt).result,
            ZoomSwitch::ReadFailed);
  EXPECT_FALSE(longer->ZoomPresent[LayerZoom4]);
}

TEST_F(ZoomLayerSwitchTest, WithoutAFileANewLayerIsMadeOnlyAfterAYes) {
  // Both must lead to the same question. Neither writes a file, so no pass leaves one behind for
  // the next.
  for (const ZoomFileOnDisk file : {ZoomFileOnDisk::None, ZoomFileOnDisk::NoFolder})
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "folder " << (file == ZoomFileOnDisk::None) << " answer " << yes);
      auto v = Absent();
      asked.clear();
      const ZoomSwitchOutcome outcome = Switch(*v, LayerZoom2, file, yes);
      EXPECT_EQ(asked, std::vector<ZoomQuestion>{ZoomQuestion::Create});
      EXPECT_EQ(outcome.result, yes ? ZoomSwitch::Created : ZoomSwitch::NotCreated);
      EXPECT_TRUE(outcome.path.isEmpty());
      EXPECT_EQ(v->ZoomPresent[LayerZoom2], yes);
      // After a no there is no zoom 2 layer whose pixels could be compared.
      if (!yes)
        continue;
      // Scaled up from the normal layer, and written at the next save.
      EXPECT_TRUE(v->ZoomModified[LayerZoom2]);
      EXPECT_EQ(v->Width[LayerZoom2], 2 * v->Width[LayerNormal]);
      const ConstViewPixels normal = std::as_const(*v).ViewBuffer(0, LayerNormal);
      const ConstViewPixels zoom = std::as_const(*v).ViewBuffer(0, LayerZoom2);
      // Each normal pixel fills a block of 2 by 2: the zoom pixel at (5, 3) must equal the normal
      // one at (2, 1), as the divisions round down.
      for (int y = 0; y < zoom.height; ++y)
        for (int x = 0; x < zoom.width; ++x)
          ASSERT_EQ(zoom.At(x, y), normal.At(x / 2, y / 2)) << x << ", " << y;
    }
}

TEST_F(ZoomLayerSwitchTest, AFileInOtherLetterCaseIsReadAsLoadingReadsIt) {
  // The set was renamed where names ignore letter case: Set.kwy's zoom file
  // is still set-00-00.fz2.
  const QString base = dir.filePath(QStringLiteral("Set-00-00"));
  const QString file = dir.filePath(QStringLiteral("set-00-00.fz2"));
  ASSERT_TRUE(WriteZoomFile(*source, file, LayerZoom2));
  auto v = Absent();
  // The answer is no, so if the file were missed the result would be NotCreated and not Read.
  const ZoomSwitchOutcome outcome =
      SwitchZoomLayer(*v, LayerZoom2, base, [](ZoomQuestion) { return false; });
  EXPECT_EQ(outcome.result, ZoomSwitch::Read);
  // The path has to carry the spelling on the disk, set-00-00.fz2, not the one built from the
  // base.
  EXPECT_EQ(QFileInfo(outcome.path).fileName(), QFileInfo(file).fileName());
  ExpectSameLayerPixels(*v, *source, LayerZoom2);
}
