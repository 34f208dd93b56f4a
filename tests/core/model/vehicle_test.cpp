/*
 * These tests pin down the vehicle model: its defaults, the size of its pixel buffers, the part of
 * them in use, which views its flags turn on, and how zoom layers are created, copied and freed. A
 * buffer has a fixed maximum size per layer, while the extent of a view follows from the vehicle's
 * length, width and heights. Pixels and measures are kept per layer, so a zoom layer has to exist
 * before its buffers can be written.
 */
#include "core/model/vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kwy;

namespace {

// The layer must be present: an absent one has null pixels, and the scan would start from them.
bool AllTransparent(const TVehicle &v, int layer) {
  const PixelWord *p = v.LayerPixels(layer);
  return std::all_of(p, p + LayerWords(layer), [](PixelWord w) { return w == Transparent; });
}

} // namespace

TEST(Vehicle, NewVehicleDefaults) {
  const TVehicle v;
  EXPECT_EQ(v.Length, 32);
  EXPECT_EQ(v.Flags[LayerNormal], 0x8201u);
  EXPECT_EQ(v.Flags[LayerZoom4], 0x200u);
  EXPECT_EQ(v.Flags[LayerZoom2], 0x200u);
  EXPECT_FALSE(v.ZoomPresent[0]);
  EXPECT_FALSE(v.ZoomPresent[1]);
  EXPECT_EQ(v.SteamCount, 0);
  for (auto s : v.Steam)
    EXPECT_EQ(s, 0);
  // A position of -1 marks a layer with no place in a file yet, since 0 would be a valid offset.
  for (const auto &pos : v.ZoomFilePos) {
    EXPECT_EQ(pos[0], -1);
    EXPECT_EQ(pos[1], -1);
  }
  EXPECT_TRUE(AllTransparent(v, LayerNormal));

  EXPECT_EQ(v.ViewExtent(0, LayerNormal).width, 32);
  EXPECT_EQ(v.ViewExtent(0, LayerNormal).height, 14);
  // View 2 shows the length along its height, halved: 32 / 2 = 16.
  EXPECT_EQ(v.ViewExtent(2, LayerNormal).width, 8);
  EXPECT_EQ(v.ViewExtent(2, LayerNormal).height, 16);
  EXPECT_EQ(v.ViewExtent(3, LayerNormal).width, 8);
  EXPECT_EQ(v.ViewExtent(3, LayerNormal).height, 9);
  for (int view = 6; view < ViewCount; ++view)
    EXPECT_FALSE(ViewPresent(view, v.Flags[LayerNormal])) << view;
}

TEST(Vehicle, BuffersHaveTheirMaximumSizePerLayer) {
  TVehicle v;
  v.CreateLayer(LayerZoom4);
  const ConstViewPixels normalRoof = v.ViewBuffer(2, LayerNormal);
  EXPECT_EQ(normalRoof.width, 16);
  EXPECT_EQ(normalRoof.height, 128);
  const ConstViewPixels zoomSide = v.ViewBuffer(15, LayerZoom4);
  EXPECT_EQ(zoomSide.width, 1024);
  EXPECT_EQ(zoomSide.height, 56);
  // View 15 ends exactly where the layer's words end, so it is the last one in the block and
  // LayerWords leaves no room behind it.
  EXPECT_EQ(zoomSide.pixels + 1024 * 56, v.LayerPixels(LayerZoom4) + LayerWords(LayerZoom4));
  // Zoom 2 was not created, so its view has null pixels instead of a buffer.
  EXPECT_EQ(v.ViewBuffer(0, LayerZoom2).pixels, nullptr);
}

TEST(Vehicle, RoofExtentHalvesTheScaledLength) {
  TVehicle v;
  v.Length = 33;
  v.CreateLayer(LayerZoom4);
  EXPECT_EQ(v.ViewExtent(2, LayerZoom4).width, v.Width[LayerZoom4]);
  // The length is scaled before it is halved: 33 * 4 / 2 = 66. Halving first would lose the odd
  // unit and give 16 * 4 = 64. The normal layer below has no scale to save it, so 33 / 2 becomes
  // 16.
  EXPECT_EQ(v.ViewExtent(2, LayerZoom4).height, 66);
  EXPECT_EQ(v.ViewExtent(2, LayerNormal).height, 16);
}

TEST(Vehicle, ViewPresentFollowsTheLayerFlags) {
  EXPECT_TRUE(ViewPresent(12, FlagDoorsRight));
  EXPECT_FALSE(ViewPresent(13, FlagDoorsRight));
  // View 13 needs both flags; the door flag alone gives only view 12. Views 14 and 15 are not
  // symmetrical in number but 15 likewise needs FlagExtraSide beside its own door flag.
  EXPECT_TRUE(ViewPresent(13, FlagDoorsRight | FlagExtraSide));
  EXPECT_FALSE(ViewPresent(15, FlagDoorsLeft));
  EXPECT_TRUE(ViewPresent(15, FlagDoorsLeft | FlagExtraSide));
  EXPECT_TRUE(ViewPresent(6, FlagExtraFrontRear));
  EXPECT_TRUE(ViewPresent(10, FlagExtraSide));
  EXPECT_FALSE(ViewPresent(7, FlagExtraSide));
}

// Scaling up: each pixel of the coarser layer becomes a b x b block; zoom 4
// comes from zoom 2 when that exists, else from the normal layer.
TEST(Vehicle, CreateLayerScalesUpFromTheCoarserLayer) {
  for (const bool withZoom2 : {false, true}) {
    TVehicle v;
    v.SideHeight[LayerNormal] = 10;
    // At zoom 4 this pixel covers columns 4 to 7 and rows 52 to 55, which is the block checked
    // below together with its neighbours to the left and above.
    v.ViewBuffer(0, LayerNormal).At(1, 13) = 0x00112233;
    v.ViewBuffer(2, LayerNormal).At(7, 0) = 0x40445566;
    if (withZoom2) {
      v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
      EXPECT_EQ(v.SideHeight[LayerZoom2], 20);
      // It becomes the block of columns 0 and 1, rows 0 and 1 in zoom 4. The normal layer is
      // transparent there, so the pixel at (1, 1) tells which layer was the source.
      v.ViewBuffer(0, LayerZoom2).At(0, 0) = 0x00ABCDEF; // only in zoom 2
    }
    v.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
    EXPECT_TRUE(v.ZoomPresent[LayerZoom4]);
    EXPECT_TRUE(v.ZoomModified[LayerZoom4]);
    EXPECT_TRUE(v.ZoomText[LayerZoom4].isEmpty());
    // The height comes to 40 by either way: 10 * 4 directly, or 10 * 2 * 2 through zoom 2.
    EXPECT_EQ(v.SideHeight[LayerZoom4], 40);
    EXPECT_EQ(v.Width[LayerZoom4], 32);
    EXPECT_EQ(v.FrontHeight[LayerZoom4], 36);

    const ConstViewPixels side = v.ViewBuffer(0, LayerZoom4);
    for (int y = 52; y < 56; ++y)
      for (int x = 4; x < 8; ++x)
        EXPECT_EQ(side.At(x, y), 0x00112233u);
    EXPECT_EQ(side.At(3, 52), Transparent);
    EXPECT_EQ(side.At(4, 51), Transparent);
    // Column 7 of the normal layer fills columns 28 to 31, so this is the far corner of its block.
    EXPECT_EQ(v.ViewBuffer(2, LayerZoom4).At(31, 3), 0x40445566u);
    EXPECT_EQ(side.At(1, 1), withZoom2 ? 0x00ABCDEFu : Transparent);
  }
}

TEST(Vehicle, CreatingAPresentZoomLayerChangesNothing) {
  TVehicle v;
  v.CreateLayer(LayerZoom2);
  // A layer created blank does not count as modified, unlike one that was scaled up.
  EXPECT_FALSE(v.ZoomModified[LayerZoom2]);
  v.ViewBuffer(1, LayerZoom2).At(5, 5) = 0x123;
  v.ZoomText[LayerZoom2] = QStringLiteral("kept");
  v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  EXPECT_EQ(v.ViewBuffer(1, LayerZoom2).At(5, 5), 0x123u);
  EXPECT_EQ(v.ZoomText[LayerZoom2], QStringLiteral("kept"));
  EXPECT_FALSE(v.ZoomModified[LayerZoom2]);
}

TEST(Vehicle, CopyIsDeepAndLeavesNumber) {
  TVehicle source;
  source.Number = 7;
  source.Length = 40;
  source.Info[0] = QStringLiteral("Class 50");
  source.SteamCount = 1;
  source.Steam = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  source.ZoomFilePos = {{{1, 2}, {3, 4}}};
  source.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  source.ZoomText[LayerZoom2] = QStringLiteral("zoom");
  source.ViewBuffer(0, LayerNormal).At(0, 13) = 0x00FF0000;

  TVehicle copy(source);
  // The copy keeps the default number instead of taking the 7 of its source.
  EXPECT_EQ(copy.Number, 0);
  EXPECT_EQ(copy.Length, 40);
  EXPECT_EQ(copy.Info[0], QStringLiteral("Class 50"));
  EXPECT_EQ(copy.Steam, source.Steam);
  EXPECT_EQ(copy.ZoomFilePos, source.ZoomFilePos);
  EXPECT_TRUE(copy.ZoomPresent[LayerZoom2]);
  EXPECT_TRUE(copy.ZoomModified[LayerZoom2]);
  EXPECT_FALSE(copy.ZoomPresent[LayerZoom4]);
  EXPECT_EQ(copy.ZoomText[LayerZoom2], QStringLiteral("zoom"));
  EXPECT_EQ(copy.SideHeight[LayerZoom2], source.SideHeight[LayerZoom2]);

  // Writing to both layers of the copy and reading the source shows that neither layer shares its
  // pixels.
  copy.ViewBuffer(0, LayerNormal).At(0, 13) = 0x000000FF;
  copy.ViewBuffer(0, LayerZoom2).At(0, 0) = 0x000000FF;
  EXPECT_EQ(source.ViewBuffer(0, LayerNormal).At(0, 13), 0x00FF0000u);
  EXPECT_EQ(source.ViewBuffer(0, LayerZoom2).At(0, 0), Transparent);
}

TEST(Vehicle, FreeLayerReleasesOnlyZoomLayers) {
  TVehicle v;
  v.CreateLayer(LayerZoom4);
  v.ZoomText[LayerZoom4] = QStringLiteral("x");
  v.FreeLayer(LayerZoom4);
  EXPECT_FALSE(v.ZoomPresent[LayerZoom4]);
  EXPECT_TRUE(v.ZoomText[LayerZoom4].isEmpty());
  EXPECT_EQ(v.LayerPixels(LayerZoom4), nullptr);
  // The normal layer cannot be freed: the call leaves its pixels in place.
  v.FreeLayer(LayerNormal);
  EXPECT_NE(v.LayerPixels(LayerNormal), nullptr);
}

TEST(Vehicle, ExtentsFitRejectsOversizedDimensions) {
  TVehicle v;
  EXPECT_TRUE(v.ExtentsFit(LayerNormal));
  // The largest values that still fit, so each limit is inclusive.
  v.Length = 256;
  v.SideHeight[LayerNormal] = 14;
  v.Width[LayerNormal] = 16;
  v.FrontHeight[LayerNormal] = 14;
  EXPECT_TRUE(v.ExtentsFit(LayerNormal));
  // Each change breaks one limit of a vehicle that is otherwise at its defaults. The unary plus
  // turns the lambdas into plain function pointers, because the list needs elements of one type.
  for (auto mutate :
       {+[](TVehicle &w) { w.Length = 258; }, +[](TVehicle &w) { w.SideHeight[2] = 15; },
        +[](TVehicle &w) { w.Width[2] = 17; }, +[](TVehicle &w) { w.FrontHeight[2] = 15; }}) {
    TVehicle w;
    mutate(w);
    EXPECT_FALSE(w.ExtentsFit(LayerNormal));
  }
}
