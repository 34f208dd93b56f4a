#include "render/document_thumbnail.h"
#include "render/train_picture.h"

#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kwy;

namespace {

// The bounding box of the pixels that are not fully transparent.
QRect Opaque(const QImage &image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0)
        box |= QRect(x, y, 1, 1);
  return box;
}

// A vehicle of `length` x `height` normal pixels, every pixel of its left
// side one opaque colour.
std::unique_ptr<TVehicle> Plain(int length, int height, PixelWord color = 0x00336699) {
  auto v = std::make_unique<TVehicle>();
  v->Length = std::uint16_t(length);
  v->SideHeight[LayerNormal] = std::uint16_t(height);
  const ViewPixels side = v->ViewBuffer(1, LayerNormal);
  for (int y = side.height - height; y < side.height; ++y)
    for (int x = 0; x < length; ++x)
      side.At(x, y) = color;
  return v;
}

TDocument Document(std::vector<std::unique_ptr<TVehicle>> vehicles) {
  TDocument doc;
  doc.Fleets.push_back(std::make_unique<TFleet>());
  for (auto &v : vehicles)
    doc.Fleets[0]->Vehicles.push_back(std::move(v));
  return doc;
}

} // namespace

TEST(DocumentThumbnail, TheTrainOrItsFirstVehicleFittedAndCentred) {
  struct Case {
    const char *what;
    int vehicles;
    int length; // of each vehicle, 10 normal pixels high
    int size;
    QSize shown; // the opaque part
  };
  const Case cases[] = {
      // 81 x 10 at 2 screen pixels per pixel.
      {"a short train at a whole zoom", 2, 40, 200, {162, 20}},
      // 81 x 10 would have to shrink to 0.79 to fit: its first vehicle, 1 x.
      {"a train too small to read gives way to its first vehicle", 2, 40, 64, {40, 10}},
      {"a long train gives way to its first vehicle", 10, 40, 128, {120, 30}},
      // 200 x 10 into 64: smoothly scaled down to 0.32.
      {"a vehicle too long for the size", 3, 200, 64, {64, 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<TVehicle>> vehicles;
    for (int i = 0; i < c.vehicles; ++i)
      vehicles.push_back(Plain(c.length, 10));
    const QImage thumbnail = DocumentThumbnail(Document(std::move(vehicles)), c.size);
    ASSERT_EQ(thumbnail.size(), QSize(c.size, c.size));
    EXPECT_TRUE(thumbnail.hasAlphaChannel());
    const QRect opaque = Opaque(thumbnail);
    EXPECT_NEAR(opaque.width(), c.shown.width(), 1);
    EXPECT_NEAR(opaque.height(), c.shown.height(), 1);
    EXPECT_NEAR(opaque.center().x(), c.size / 2.0, 1);
    EXPECT_NEAR(opaque.center().y(), c.size / 2.0, 1);
  }
}

TEST(DocumentThumbnail, AtAWholeZoomTheFinestLayerEveryVehicleShownHas) {
  // The zoom 2 layer in another colour, so that the picture tells which it is.
  auto zoomed = Plain(40, 10);
  zoomed->CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  const ViewPixels side = zoomed->ViewBuffer(1, LayerZoom2);
  for (int y = side.height - 20; y < side.height; ++y)
    for (int x = 0; x < 80; ++x)
      side.At(x, y) = 0x000000FF;
  struct Case {
    int size;
    QRgb colour;
  };
  // One vehicle: 40 x 10 into 100 is 2 x, into 60 1 x.
  for (const Case c : {Case{100, 0xFFFF0000u}, Case{60, 0xFF996633u}}) {
    std::vector<std::unique_ptr<TVehicle>> one;
    one.push_back(std::make_unique<TVehicle>(*zoomed));
    const QImage thumbnail = DocumentThumbnail(Document(std::move(one)), c.size);
    EXPECT_EQ(thumbnail.pixel(c.size / 2, c.size / 2), c.colour) << c.size;
  }
  // With a vehicle that lacks it, the normal layers at twice the size.
  std::vector<std::unique_ptr<TVehicle>> two;
  two.push_back(std::make_unique<TVehicle>(*zoomed));
  two.push_back(Plain(40, 10, 0x00000000));
  const QImage thumbnail = DocumentThumbnail(Document(std::move(two)), 200);
  EXPECT_EQ(thumbnail.pixel(60, 100), 0xFF996633u);
  EXPECT_EQ(Opaque(thumbnail).width(), 2 * 81);
}

TEST(DocumentThumbnail, TheFirstFleetWithAVehicleAndNothingWithoutOne) {
  TDocument doc;
  doc.Fleets.push_back(std::make_unique<TFleet>());
  EXPECT_TRUE(DocumentThumbnail(doc, 128).isNull());
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[1]->Vehicles.push_back(Plain(30, 12));
  const QImage thumbnail = DocumentThumbnail(doc, 128);
  ASSERT_FALSE(thumbnail.isNull());
  EXPECT_EQ(Opaque(thumbnail).size(), QSize(120, 48));
}
