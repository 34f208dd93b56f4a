// A layer kept in its stored form until something needs its pixels, seen
// through the model alone: a decoder of the test's own stands in for the
// formats', counting its calls and failing on request.
#include "core/model/vehicle.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>

using namespace kwy;

namespace {

int decodes = 0;
bool outOfMemory = false;

// Fills the layer with the word the stored bytes hold.
void DecodeOneWord(const StoredLayer &stored, int layer, PixelWord *block) {
  if (outOfMemory)
    throw std::bad_alloc();
  ++decodes;
  std::fill_n(block, LayerWords(layer), PixelWord(stored.Bytes().at(0)));
}

StoredLayer OneWordLayer(const TVehicle &v, int layer, char word) {
  return StoredLayer{QByteArray(1, word), 0, 1, StoredForm::Runs, v.Shape(layer), DecodeOneWord};
}

class StoredLayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    decodes = 0;
    outOfMemory = false;
    v.CreateLayer(LayerZoom2);
    v.KeepStored(LayerZoom2, OneWordLayer(v, LayerZoom2, 7));
  }
  TVehicle v;
};

} // namespace

TEST_F(StoredLayerTest, ALayerIsDecodedOnFirstAccessOnceAndKeepsItsStoredFormWhileUnchanged) {
  EXPECT_FALSE(v.LayerMade(LayerZoom2));
  EXPECT_FALSE(v.LayerBlank(LayerZoom2));
  ASSERT_NE(v.Stored(LayerZoom2), nullptr);
  // Sizes, extents and the other layers need no pixels.
  EXPECT_TRUE(v.ExtentsFit(LayerZoom2));
  EXPECT_EQ(v.ViewExtent(0, LayerZoom2).width, 64);
  EXPECT_EQ(decodes, 0);

  const TVehicle &reading = v;
  EXPECT_EQ(reading.ViewBuffer(3, LayerZoom2).At(1, 1), 7u);
  EXPECT_EQ(reading.LayerPixels(LayerZoom2)[0], 7u);
  EXPECT_EQ(decodes, 1);
  EXPECT_TRUE(v.LayerMade(LayerZoom2));
  // Reading leaves the pixels those of the stored form.
  EXPECT_NE(v.Stored(LayerZoom2), nullptr);

  // A buffer that may be changed lets the stored form go.
  v.ViewBuffer(3, LayerZoom2).At(1, 1) = 9;
  EXPECT_EQ(v.Stored(LayerZoom2), nullptr);
  EXPECT_EQ(reading.ViewBuffer(3, LayerZoom2).At(1, 1), 9u);
  EXPECT_EQ(decodes, 1);
  // The normal layer was never stored: it is blank until made.
  EXPECT_TRUE(v.LayerBlank(LayerNormal));
  EXPECT_EQ(reading.ViewBuffer(0, LayerNormal).At(0, 0), Transparent);
}

TEST_F(StoredLayerTest, ACopyOfALayerNeverDecodedCopiesItsStoredBytesAndDecodesOnItsOwn) {
  const TVehicle copy(v);
  ASSERT_NE(copy.Stored(LayerZoom2), nullptr);
  EXPECT_EQ(copy.Stored(LayerZoom2)->Bytes(), v.Stored(LayerZoom2)->Bytes());
  EXPECT_FALSE(copy.LayerMade(LayerZoom2));
  EXPECT_EQ(decodes, 0);

  EXPECT_EQ(copy.ViewBuffer(0, LayerZoom2).At(0, 0), 7u);
  EXPECT_EQ(decodes, 1);
  EXPECT_FALSE(v.LayerMade(LayerZoom2));

  // A copy of a layer made but unchanged takes the stored form, not the pixels.
  TVehicle second(copy);
  EXPECT_FALSE(second.LayerMade(LayerZoom2));
  second.ViewBuffer(0, LayerZoom2).At(0, 0) = 1;
  EXPECT_EQ(copy.ViewBuffer(0, LayerZoom2).At(0, 0), 7u);
  // A changed layer is copied as pixels.
  const TVehicle third(second);
  EXPECT_EQ(third.Stored(LayerZoom2), nullptr);
  EXPECT_EQ(third.ViewBuffer(0, LayerZoom2).At(0, 0), 1u);
}

TEST_F(StoredLayerTest, RunningOutOfMemoryOnFirstAccessLosesNothing) {
  std::as_const(v).LayerPixels(LayerNormal);
  outOfMemory = true;
  EXPECT_THROW(v.ViewBuffer(0, LayerZoom2), std::bad_alloc);
  EXPECT_THROW(v.MakeLayers(), std::bad_alloc);
  EXPECT_FALSE(v.LayerMade(LayerZoom2));
  ASSERT_NE(v.Stored(LayerZoom2), nullptr);
  // A layer made before stays made.
  EXPECT_TRUE(v.LayerMade(LayerNormal));

  outOfMemory = false;
  EXPECT_EQ(std::as_const(v).ViewBuffer(0, LayerZoom2).At(0, 0), 7u);
}

TEST_F(StoredLayerTest, PixelsReadOnceAreNotKept) {
  const auto once = v.UnkeptPixels(LayerZoom2);
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once[LayerWords(LayerZoom2) - 1], 7u);
  EXPECT_FALSE(v.LayerMade(LayerZoom2));
  // A blank layer reads as Transparent; a made or absent one has nothing to read.
  EXPECT_EQ(v.UnkeptPixels(LayerNormal)[0], Transparent);
  v.MakeLayers();
  EXPECT_EQ(v.UnkeptPixels(LayerZoom2), nullptr);
  EXPECT_EQ(v.UnkeptPixels(LayerZoom4), nullptr);
}

TEST_F(StoredLayerTest, FreeingAStoredLayerDropsItsBytes) {
  v.FreeLayer(LayerZoom2);
  EXPECT_EQ(v.Stored(LayerZoom2), nullptr);
  v.CreateLayer(LayerZoom2);
  EXPECT_TRUE(v.LayerBlank(LayerZoom2));
  EXPECT_EQ(std::as_const(v).ViewBuffer(0, LayerZoom2).At(0, 0), Transparent);
}
