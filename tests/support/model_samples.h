#pragma once

// Vehicles and documents with every field set, and a deep comparison, shared
// by the tests of the stored formats.

#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/io/byte_writer.h"
#include "core/model/document.h"
#include "core/model/vehicle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <memory>
#include <vector>

namespace kwy::test {

// Fills the extent of every present view of a layer with a pattern of all
// colour types that depends on `seed`.
inline void PaintLayer(TVehicle &v, int layer, int seed) {
  for (int view = 0; view < ViewCount; ++view) {
    if (!ViewPresent(view, v.Flags[layer]))
      continue;
    const ViewPixels b = v.ViewBuffer(view, layer);
    const ViewSize e = v.ViewExtent(view, layer);
    const int top = ViewIsBottomAligned(view) ? b.height - e.height : 0;
    for (int y = 0; y < e.height; ++y)
      for (int x = 0; x < e.width; ++x) {
        const int k = x + 3 * y + seed + view;
        const int type = (k / 5) % ColorTypeCount;
        b.At(x, top + y) = MakePixelWord(type, PixelWord(0x010203 * (k % 97) + seed));
      }
  }
}

// A vehicle unlike the default in every stored field of its normal layer;
// zoom layers on request, each with its own sizes, flags, text and pixels.
inline std::unique_ptr<TVehicle> SampleVehicle(int seed, bool zoom2 = false, bool zoom4 = false) {
  auto v = std::make_unique<TVehicle>();
  v->Length = std::uint16_t(40 + 2 * (seed % 20));
  v->SideHeight[LayerNormal] = std::uint16_t(10 + seed % 5);
  v->Width[LayerNormal] = std::uint16_t(6 + 2 * (seed % 6));
  v->FrontHeight[LayerNormal] = std::uint16_t(8 + seed % 7);
  v->Flags[LayerNormal] = FlagRunCoded | FlagMotorized | FlagExtraSide | FlagDoorsLeft |
                          FlagExtraFrontRear | 0x00020000u;
  v->SteamCount = std::uint8_t(seed % 4);
  for (int k = 0; k < 3 * v->SteamCount; ++k)
    v->Steam[std::size_t(k)] = std::int16_t(k * 7 - 20 + seed);
  for (int k = 3 * v->SteamCount; k < 9; ++k)
    v->Steam[std::size_t(k)] = 1; // what a reader sets for unused entries
  v->Info = {QStringLiteral("Lok %1 Zürich").arg(seed), QStringLiteral("Baureihe €"), QString(),
             QStringLiteral("Ω"), QStringLiteral("end")};
  PaintLayer(*v, LayerNormal, seed);
  const bool zoom[2] = {zoom4, zoom2};
  for (int layer : {LayerZoom2, LayerZoom4}) {
    if (!zoom[layer])
      continue;
    v->CreateLayer(layer);
    const int s = LayerScale(layer);
    v->SideHeight[layer] = std::uint16_t(v->SideHeight[LayerNormal] * s - 1);
    v->Width[layer] = std::uint16_t(v->Width[LayerNormal] * s);
    v->FrontHeight[layer] = std::uint16_t(v->FrontHeight[LayerNormal] * s - 2);
    v->Flags[layer] = FlagRunCoded | FlagDoorsRight | (layer == LayerZoom4 ? FlagExtraSide : 0);
    v->ZoomText[layer] = QStringLiteral("zoom %1 of %2").arg(s).arg(seed);
    PaintLayer(*v, layer, seed + s);
  }
  return v;
}

inline void ExpectSameLayerPixels(const TVehicle &a, const TVehicle &b, int layer) {
  ASSERT_EQ(a.LayerPresent(layer), b.LayerPresent(layer)) << "layer " << layer;
  if (!a.LayerPresent(layer))
    return;
  const PixelWord *pa = a.LayerPixels(layer);
  const PixelWord *pb = b.LayerPixels(layer);
  for (int k = 0; k < LayerWords(layer); ++k)
    if (pa[k] != pb[k]) {
      ADD_FAILURE() << "layer " << layer << " word " << k << ": " << std::hex << pa[k]
                    << " != " << pb[k];
      return;
    }
}

// Every field but Number, ZoomModified and ZoomFilePos, which the stored forms
// set themselves; the zoom layers only with `zoom`.
inline void ExpectSameVehicle(const TVehicle &a, const TVehicle &b, bool zoom = true) {
  EXPECT_EQ(a.Length, b.Length);
  EXPECT_EQ(a.SideHeight[LayerNormal], b.SideHeight[LayerNormal]);
  EXPECT_EQ(a.Width[LayerNormal], b.Width[LayerNormal]);
  EXPECT_EQ(a.FrontHeight[LayerNormal], b.FrontHeight[LayerNormal]);
  EXPECT_EQ(a.Flags[LayerNormal] | FlagRunCoded, b.Flags[LayerNormal] | FlagRunCoded);
  EXPECT_EQ(a.SteamCount, b.SteamCount);
  EXPECT_EQ(a.Steam, b.Steam);
  EXPECT_EQ(a.Info, b.Info);
  if (!zoom) {
    ExpectSameLayerPixels(a, b, LayerNormal);
    return;
  }
  EXPECT_EQ(a.ZoomPresent, b.ZoomPresent);
  for (int layer = 0; layer < ZoomLayerCount; ++layer) {
    if (!a.ZoomPresent[layer] || !b.ZoomPresent[layer])
      continue;
    EXPECT_EQ(a.SideHeight[layer], b.SideHeight[layer]);
    EXPECT_EQ(a.Width[layer], b.Width[layer]);
    EXPECT_EQ(a.FrontHeight[layer], b.FrontHeight[layer]);
    EXPECT_EQ(a.Flags[layer] | FlagRunCoded, b.Flags[layer] | FlagRunCoded);
    EXPECT_EQ(a.ZoomText[layer], b.ZoomText[layer]);
  }
  for (int layer = 0; layer < LayerCount; ++layer)
    ExpectSameLayerPixels(a, b, layer);
}

inline void ExpectSameDocument(const TDocument &a, const TDocument &b, bool zoom = true) {
  EXPECT_EQ(a.InfoText, b.InfoText);
  ASSERT_EQ(a.Fleets.size(), b.Fleets.size());
  for (std::size_t f = 0; f < a.Fleets.size(); ++f) {
    EXPECT_EQ(a.Fleets[f]->Name, b.Fleets[f]->Name);
    ASSERT_EQ(a.Fleets[f]->Vehicles.size(), b.Fleets[f]->Vehicles.size());
    for (std::size_t v = 0; v < a.Fleets[f]->Vehicles.size(); ++v)
      ExpectSameVehicle(*a.Fleets[f]->Vehicles[v], *b.Fleets[f]->Vehicles[v], zoom);
  }
}

// Two fleets of sample vehicles; the first vehicle of the first fleet has
// both zoom layers, the second of the second fleet zoom 2 only.
inline void FillSampleDocument(TDocument &doc) {
  doc.InfoText = QStringLiteral("Sample set\r\nsecond line äöü");
  auto first = std::make_unique<TFleet>();
  first->Name = QStringLiteral("Güterzug");
  first->Vehicles.push_back(SampleVehicle(1, true, true));
  first->Vehicles.push_back(SampleVehicle(2));
  auto second = std::make_unique<TFleet>();
  second->Name = QStringLiteral("S");
  second->Vehicles.push_back(SampleVehicle(3));
  second->Vehicles.push_back(SampleVehicle(4, true));
  second->Vehicles.push_back(SampleVehicle(5));
  doc.Fleets.push_back(std::move(first));
  doc.Fleets.push_back(std::move(second));
}

inline QByteArray ReadWholeFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of the zoom file of a present layer, as a save writes them.
inline QByteArray ZoomRecordBytes(const TVehicle &v, int layer) {
  ByteWriter out;
  WriteZoomRecord(out, v, layer);
  return out.Take();
}

// What a save of `doc` writes: the document file's bytes, then the zoom
// record of every present zoom layer in reading order, zoom 2 first.
inline std::vector<QByteArray> SavedBytes(const TDocument &doc) {
  std::vector<QByteArray> files{DocumentBytes(doc)};
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      for (const int layer : {LayerZoom2, LayerZoom4})
        if (vehicle->ZoomPresent[layer])
          files.push_back(ZoomRecordBytes(*vehicle, layer));
  return files;
}

// Every file of a folder, hidden ones too, with its bytes.
inline std::map<QString, QByteArray> FolderContents(const QString &folder) {
  std::map<QString, QByteArray> contents;
  const QDir dir(folder);
  for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    contents[name] = ReadWholeFile(dir.filePath(name));
  return contents;
}

} // namespace kwy::test
