/*
 * Exercises the rules for editing a vehicle: size ranges and clamping, size edits, flag words,
 * steam points, and rows moved between the roof and the end views. Most tests build a TVehicle,
 * pass it to a free function and read its fields back. Those fields depend on each other: Length
 * bounds the steam points and scales into the zoom layers. Steam is one flat array with three
 * values for each of three slots: position along the vehicle, a second coordinate and the length
 * of the area.
 */
#include "core/properties/move_views.h"
#include "core/properties/size_edit.h"
#include "core/properties/size_limits.h"
#include "core/properties/steam_points.h"
#include "core/properties/vehicle_flags.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kwy;

TEST(SizeLimits, RangesPerLayer) {
  struct Case {
    SizeKind kind;
    int layer, minimum, maximum, step;
  } cases[] = {
      {SizeKind::Length, LayerNormal, 8, 256, 2},    {SizeKind::Length, LayerZoom4, 32, 1024, 2},
      {SizeKind::SideHeight, LayerNormal, 2, 14, 1}, {SizeKind::SideHeight, LayerZoom2, 4, 28, 1},
      {SizeKind::Width, LayerNormal, 4, 16, 2},      {SizeKind::Width, LayerZoom4, 16, 64, 2},
      {SizeKind::FrontHeight, LayerZoom2, 4, 28, 1},
  };
  // Limits scale with the layer but the step does not: a normal length of 8 to 256 is 32 to 1024
  // in zoom 4, still in steps of 2.
  for (const Case &c : cases) {
    const SizeRange r = SizeRangeOf(c.kind, c.layer);
    EXPECT_EQ(r.minimum, c.minimum);
    EXPECT_EQ(r.maximum, c.maximum);
    EXPECT_EQ(r.step, c.step);
  }
  // The millimetres of the length read the same in every layer.
  EXPECT_EQ(SizeInMillimetres(32, LayerNormal), 14944);
  EXPECT_EQ(SizeInMillimetres(128, LayerZoom4), 14944);
}

TEST(SizeLimits, ClampBringsForeignSizesIntoRange) {
  TVehicle v;
  EXPECT_FALSE(ClampSizes(v, LayerNormal));
  v.Length = 300;
  v.SideHeight[LayerNormal] = 1;
  v.Width[LayerNormal] = 15; // odd but in range: kept
  EXPECT_TRUE(ClampSizes(v, LayerNormal));
  EXPECT_EQ(v.Length, 256);
  EXPECT_EQ(v.SideHeight[LayerNormal], 2);
  EXPECT_EQ(v.Width[LayerNormal], 15);
}

// Every way of editing a size ends in EditSize: one size changes, snapped
// onto the arrows' steps, and a shorter length asks about each steam point in
// its way, once, before anything changes.
TEST(SizeEdit, OneSizeChangesAfterTheSteamPointsAgree) {
  struct Case {
    const char *what;
    int layer;
    SizeKind kind;
    int value;
    std::vector<bool> answers; // to the steam questions, in order
    SizeEditOutcome outcome;
    int length, sideHeight, secondArea; // afterwards
    std::vector<SteamFit> asked;
  };
  const Case cases[] = {
      {"longer: nothing asked",
       LayerNormal,
       SizeKind::Length,
       44,
       {},
       SizeEditOutcome::Changed,
       44,
       12,
       4,
       {}},
      {"into an area, No",
       LayerNormal,
       SizeKind::Length,
       38,
       {false},
       SizeEditOutcome::Refused,
       40,
       12,
       4,
       {SteamFit::Overlaps}},
      {"into an area, Yes",
       LayerNormal,
       SizeKind::Length,
       38,
       {true},
       SizeEditOutcome::Changed,
       38,
       12,
       2,
       {SteamFit::Overlaps}},
      {"past a point: told, refused whatever the answer",
       LayerNormal,
       SizeKind::Length,
       30,
       {true},
       SizeEditOutcome::Refused,
       40,
       12,
       4,
       {SteamFit::Beyond}},
      {"snapped onto the steps first",
       LayerNormal,
       SizeKind::Length,
       41,
       {},
       SizeEditOutcome::Unchanged,
       40,
       12,
       4,
       {}},
      {"another size asks nothing",
       LayerNormal,
       SizeKind::SideHeight,
       9,
       {},
       SizeEditOutcome::Changed,
       40,
       9,
       4,
       {}},
      {"into the limits",
       LayerNormal,
       SizeKind::SideHeight,
       99,
       {},
       SizeEditOutcome::Changed,
       40,
       14,
       4,
       {}},
      {"the length of a zoom layer cannot change",
       LayerZoom2,
       SizeKind::Length,
       60,
       {},
       SizeEditOutcome::Unchanged,
       40,
       12,
       4,
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TVehicle v;
    v.Length = 40;
    v.SideHeight[LayerNormal] = 12;
    v.SteamCount = 2;
    // The first area covers 10 to 13, the second 36 to 40 and so ends exactly at the length of 40.
    // The last triple lies beyond SteamCount. A length of 38 cuts the second area to 38 - 36 = 2;
    // a length of 30 leaves its position outside.
    v.Steam = {10, 5, 3, 36, 9, 4, 1, 1, 1};
    v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
    // Cleared after the layer is made, so the last check of the loop sees only marks set by
    // EditSize.
    v.ZoomModified = {false, false};
    std::vector<SteamFit> asked;
    std::size_t next = 0;
    // Records each question and answers it from the case's list. A question beyond the list counts
    // as No and shows up as a difference in asked.
    const SizeEditOutcome outcome = EditSize(v, c.layer, c.kind, c.value, [&](SteamFit fit) {
      asked.push_back(fit);
      return next < c.answers.size() && c.answers[next++];
    });
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(v.Length, c.length);
    EXPECT_EQ(v.SideHeight[LayerNormal], c.sideHeight);
    EXPECT_EQ(v.Steam[5], c.secondArea);
    EXPECT_EQ(v.Steam[2], 3) << "the first point is in nobody's way";
    EXPECT_EQ(asked, c.asked);
    // The zoom files hold the length.
    EXPECT_EQ(v.ZoomModified[LayerZoom2], c.length != 40);
  }
  TVehicle v;
  v.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  EXPECT_EQ(ShownSize(v, LayerZoom4, SizeKind::Length), 4 * v.Length);
  EXPECT_EQ(SnappedSize(SizeKind::Width, LayerNormal, 7), 6);
  EXPECT_EQ(SnappedSize(SizeKind::Length, LayerZoom2, 3), 16);
}

TEST(VehicleFlags, RebuildFromCheckBoxes) {
  // Zoom 4, zoom 2 and normal layer, in that order. The boxes describe the layer passed in: with
  // the normal layer given, the zoom layers keep their 0x800 and 0x1000 although c ticks no doors.
  // So 0x0802 loses 0x2, gains 0x200 and becomes 0xA00.
  const std::array<std::uint32_t, 3> old = {0x0802, 0x1000, 0x8203};
  FlagChoices c;
  c.singleEnded = true;
  c.motorized = true;
  // Other bits (0x2) are dropped and every layer gets FlagRunCoded.
  EXPECT_EQ(RebuildFlags(c, old, LayerNormal),
            (std::array<std::uint32_t, 3>{0xA00, 0x1200, 0x8201}));

  c.rev = true;
  EXPECT_EQ(RebuildFlags(c, old, LayerNormal)[LayerNormal], 0x8241u);
  c.extraFrontRear = true; // each excludes the other
  // rev alone added 0x40, and extra front/rear alone adds 0x100, as in the last check on c; with
  // both ticked neither bit is set.
  EXPECT_EQ(RebuildFlags(c, old, LayerNormal)[LayerNormal], 0x8201u);
  c.rev = false;
  c.lwx = true; // Lwx is dropped while extra front/rear is on
  EXPECT_EQ(RebuildFlags(c, old, LayerNormal)[LayerNormal], 0x8301u);

  FlagChoices doors;
  doors.doorsLeft = true; // ticked in the zoom 2 layer: only there
  const auto flags = RebuildFlags(doors, {0x200, 0x200, 0x200}, LayerZoom2);
  EXPECT_EQ(flags[LayerZoom2], 0x1200u);
  EXPECT_EQ(flags[LayerZoom4], 0x200u);
  EXPECT_EQ(flags[LayerNormal], 0x200u);
}

TEST(SteamPoints, PlaceRemoveAndLimits) {
  TVehicle v;
  v.Length = 40;
  EXPECT_TRUE(SteamPlacementAllowed(40, 4, 40));
  EXPECT_TRUE(SteamPlacementAllowed(0, 13, 40));
  EXPECT_FALSE(SteamPlacementAllowed(41, 5, 40));
  EXPECT_FALSE(SteamPlacementAllowed(5, 3, 40));
  EXPECT_FALSE(SteamPlacementAllowed(5, 14, 40));

  // -1 means that no point is selected: the new point goes into the first free slot, whose index
  // is returned.
  EXPECT_EQ(PlaceSteamPoint(v, -1, 30, 5), 0);
  EXPECT_EQ(v.Steam[2], 0); // takes over the slot's length
  EXPECT_EQ(SteamLengthLimit(v, 0), 10);
  // The third row selected with one point: the new point goes to slot 1.
  EXPECT_EQ(PlaceSteamPoint(v, 2, 10, 6), 1);
  EXPECT_EQ(PlaceSteamPoint(v, 0, 12, 7), 0); // a selected point moves
  EXPECT_EQ(v.SteamCount, 2);
  EXPECT_EQ(PlaceSteamPoint(v, -1, 20, 8), 2);
  EXPECT_EQ(PlaceSteamPoint(v, -1, 21, 8), -1);

  // The later points move down a slot, so the one at 10 becomes the first and the one at 20 the
  // second; the freed third slot is filled with ones.
  RemoveSteamPoint(v, 0);
  EXPECT_EQ(v.SteamCount, 2);
  EXPECT_EQ(v.Steam[0], 10);
  EXPECT_EQ(v.Steam[3], 20);
  EXPECT_EQ(v.Steam[6], 1);
  EXPECT_EQ(v.Steam[7], 1);
  EXPECT_EQ(v.Steam[8], 1);

  // 36 + 4 = 40 passes 38, so the area is in the way; a point at 38 itself is already beyond; 30 +
  // 8 ends exactly at 38 and fits.
  EXPECT_EQ(SteamFitForLength(36, 4, 38), SteamFit::Overlaps);
  EXPECT_EQ(SteamFitForLength(38, 1, 38), SteamFit::Beyond);
  EXPECT_EQ(SteamFitForLength(30, 8, 38), SteamFit::Fits);
}

namespace {

// Rows of a view tagged by their number so moves can be followed.
void TagRows(ViewPixels view, PixelWord base, int rows, int columns) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      view.At(x, y) = base + PixelWord(y);
}

} // namespace

TEST(MoveViews, UpAndDownAsDocumented) {
  for (const bool extra : {false, true}) {
    TVehicle v; // length 32: roof rows R = 16; front height 9; width 8
    if (extra)
      v.Flags[LayerNormal] |= FlagExtraFrontRear;
    TagRows(v.ViewBuffer(2, LayerNormal), 0x100, 128, 8);
    TagRows(v.ViewBuffer(3, LayerNormal), 0x300, 14, 8);
    TagRows(v.ViewBuffer(6, LayerNormal), 0x600, 14, 8);
    TVehicle before(v);

    // Up by 2 with no roof part: the first two end rows overwrite roof rows 14 and 15, the other
    // seven move up and the vacated rows 7 and 8 are cleared. The new front height, 9 - 2 = 7, is
    // returned. The roof takes its rows from view 3 even when view 6 moves too.
    EXPECT_EQ(MoveFrontRearViews(v, LayerNormal, 2, 0, MoveDirection::Up), 7);
    const ConstViewPixels roof = v.ViewBuffer(2, LayerNormal);
    const ConstViewPixels end = v.ViewBuffer(3, LayerNormal);
    EXPECT_EQ(roof.At(0, 13), 0x10Du);
    EXPECT_EQ(roof.At(7, 14), 0x300u);
    EXPECT_EQ(roof.At(0, 15), 0x301u);
    for (int m = 0; m <= 6; ++m)
      EXPECT_EQ(end.At(3, m), 0x300u + PixelWord(m + 2)) << m;
    EXPECT_EQ(end.At(0, 7), Transparent);
    EXPECT_EQ(end.At(0, 8), Transparent);
    EXPECT_EQ(end.At(0, 9), 0x309u);      // below the used rows: untouched
    EXPECT_EQ(end.At(8, 0), Transparent); // outside the width: untouched
    const ConstViewPixels extraEnd = v.ViewBuffer(6, LayerNormal);
    EXPECT_EQ(extraEnd.At(0, 0), extra ? 0x602u : 0x600u);

    TVehicle down(before);
    // Down by 2 with a roof part of 3: roof rows 14 and 15 become the first end rows, so they must
    // be read before the last three roof rows, 13 to 15, are refilled from 11 to 13. It starts
    // from the copy, as v has already been moved.
    EXPECT_EQ(MoveFrontRearViews(down, LayerNormal, 2, 3, MoveDirection::Down), 11);
    const ConstViewPixels droof = down.ViewBuffer(2, LayerNormal);
    const ConstViewPixels dend = down.ViewBuffer(3, LayerNormal);
    for (int m = 2; m <= 10; ++m)
      EXPECT_EQ(dend.At(0, m), 0x300u + PixelWord(m - 2)) << m;
    EXPECT_EQ(dend.At(0, 0), 0x10Eu);
    EXPECT_EQ(dend.At(0, 1), 0x10Fu);
    EXPECT_EQ(droof.At(0, 13), 0x10Bu);
    EXPECT_EQ(droof.At(0, 14), 0x10Cu);
    EXPECT_EQ(droof.At(0, 15), 0x10Du);
    EXPECT_EQ(droof.At(0, 12), 0x10Cu); // before the roof part: kept
    const ConstViewPixels dextra = down.ViewBuffer(6, LayerNormal);
    // The extra end view takes the same roof rows as its main end view.
    EXPECT_EQ(dextra.At(0, 0), extra ? 0x10Eu : 0x600u);
    EXPECT_EQ(dextra.At(0, 2), extra ? 0x600u : 0x602u);
  }
}

TEST(MoveViews, EnablingLimitsAndRoofPart) {
  TVehicle v;
  // The new front height must stay within 2 to 14: 9 + 5 = 14 passes, 9 - 8 = 1 does not. A move
  // by 0 is refused.
  EXPECT_TRUE(MoveAllowed(v, LayerNormal, 5, MoveDirection::Down));
  EXPECT_FALSE(MoveAllowed(v, LayerNormal, 6, MoveDirection::Down));
  EXPECT_TRUE(MoveAllowed(v, LayerNormal, 7, MoveDirection::Up));
  EXPECT_FALSE(MoveAllowed(v, LayerNormal, 8, MoveDirection::Up));
  EXPECT_FALSE(MoveAllowed(v, LayerNormal, 0, MoveDirection::Up));
  v.CreateLayer(LayerZoom2, LayerFill::ScaledUp); // front height 18
  // The upper limit doubles, 18 + 10 = 28, while the lower one stays at 2 rows, 18 - 16.
  EXPECT_TRUE(MoveAllowed(v, LayerZoom2, 10, MoveDirection::Down));
  EXPECT_FALSE(MoveAllowed(v, LayerZoom2, 11, MoveDirection::Down));
  EXPECT_TRUE(MoveAllowed(v, LayerZoom2, 16, MoveDirection::Up));
  EXPECT_FALSE(MoveAllowed(v, LayerZoom2, 17, MoveDirection::Up));

  // Step and roof part together must fit the 16 roof rows: 2 + 14 does, 2 + 15 does not.
  EXPECT_TRUE(RoofPartAllowed(v, LayerNormal, 2, 14));
  EXPECT_FALSE(RoofPartAllowed(v, LayerNormal, 2, 15));
  EXPECT_FALSE(RoofPartAllowed(v, LayerNormal, 2, -1));
  // A refused move leaves every pixel as it was.
  TVehicle same;
  same.ViewBuffer(3, LayerNormal).At(0, 0) = 0x42;
  // A refusal returns the unchanged front height, 9.
  EXPECT_EQ(MoveFrontRearViews(same, LayerNormal, 2, 15, MoveDirection::Down), 9);
  EXPECT_EQ(same.ViewBuffer(3, LayerNormal).At(0, 0), 0x42u);
}
