#include "core/clipboard/clipboard_records.h"

#include <QtEndian>

#include <algorithm>

namespace kwy {

namespace {

constexpr qsizetype InfoBlockUnits = MaxInfoLength + 1;
constexpr qsizetype NameBlockUnits = MaxFleetNameLength + 1;
constexpr qsizetype WordBytes = 4;

qsizetype LayerBytes(int layer) { return qsizetype(LayerWords(layer)) * WordBytes; }

// A string as a block of `units` 16-bit units: the text (cut to leave room
// for its terminator, and at a zero inside it), then zeros.
void WriteBlock(ByteWriter &out, const QString &text, qsizetype units) {
  qsizetype end = std::min(text.size(), units - 1);
  const qsizetype zero = text.indexOf(QChar(0));
  if (zero >= 0 && zero < end)
    end = zero;
  for (qsizetype i = 0; i < units; ++i)
    out.U16(i < end ? text[i].unicode() : 0);
}

// A block holds at most units - 1 characters before its terminator; one that
// another program filled without a terminator keeps as many.
QString ReadBlock(ByteReader &in, qsizetype units) {
  const QByteArrayView bytes = in.Take(units * 2);
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size() && text.size() < units - 1; i += 2) {
    const char16_t unit = char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8));
    if (unit == 0)
      break;
    text.append(QChar(unit));
  }
  return text;
}

// StoredLayer::Decoder of the records' whole buffers.
void DecodeStoredWords(const StoredLayer &stored, int layer, PixelWord *block) {
  const QByteArrayView bytes = stored.Bytes();
  const qsizetype words = std::min<qsizetype>(LayerWords(layer), bytes.size() / WordBytes);
  for (qsizetype k = 0; k < words; ++k)
    block[k] = qFromLittleEndian<PixelWord>(bytes.data() + WordBytes * k);
  std::fill(block + words, block + LayerWords(layer), Transparent);
}

void WriteLayerPixels(ByteWriter &out, const TVehicle &v, int layer) {
  if (const StoredLayer *stored = v.Stored(layer); stored && stored->form == StoredForm::Words) {
    out.Bytes(stored->Bytes());
    return;
  }
  const std::unique_ptr<PixelWord[]> unkept = v.UnkeptPixels(layer);
  const PixelWord *pixels = unkept ? unkept.get() : v.LayerPixels(layer);
  out.U32s(pixels, LayerWords(layer));
}

// Keeps the layer's buffers as the record holds them, for decoding on first
// access.
bool ReadLayerPixels(ByteReader &in, TVehicle &v, int layer) {
  const qsizetype bytes = LayerBytes(layer);
  if (!in.CanHold(1, std::uint64_t(bytes)))
    return false;
  ByteReader::KeptBytes kept = in.Keep(in.Pos(), bytes);
  in.Skip(bytes);
  v.KeepStored(layer, StoredLayer{std::move(kept.array), kept.offset, bytes, StoredForm::Words,
                                  v.Shape(layer), DecodeStoredWords});
  return in.Ok();
}

} // namespace

qsizetype VehicleRecordSize(const TVehicle &vehicle) {
  qsizetype size = VehicleRecordFixedBytes + LayerBytes(LayerNormal);
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (vehicle.ZoomPresent[layer])
      size += ZoomLayerPartFixedBytes + LayerBytes(layer);
  return size;
}

void WriteVehicleRecord(ByteWriter &out, const TVehicle &v) {
  out.U16(v.Length);
  out.U16(v.SideHeight[LayerNormal]);
  out.U16(v.Width[LayerNormal]);
  out.U16(v.FrontHeight[LayerNormal]);
  out.U32(v.Flags[LayerNormal]);
  out.U8(v.SteamCount);
  for (const std::int16_t s : v.Steam)
    out.I16(s);
  for (const QString &info : v.Info)
    WriteBlock(out, info, InfoBlockUnits);
  for (const auto &pos : v.ZoomFilePos)
    for (const std::int8_t p : pos)
      out.U8(std::uint8_t(p));
  for (int layer = 0; layer < ZoomLayerCount; ++layer) {
    out.U8(v.ZoomPresent[layer] ? 1 : 0);
    if (!v.ZoomPresent[layer])
      continue;
    out.U32(v.Flags[layer]);
    out.U16(v.SideHeight[layer]);
    out.U16(v.Width[layer]);
    out.U16(v.FrontHeight[layer]);
    WriteBlock(out, v.ZoomText[layer], InfoBlockUnits);
    WriteLayerPixels(out, v, layer);
  }
  WriteLayerPixels(out, v, LayerNormal);
}

std::unique_ptr<TVehicle> ReadVehicleRecord(ByteReader &in) {
  // The smallest record, no zoom layers, must fit before anything is made.
  if (!in.CanHold(1, VehicleRecordFixedBytes + LayerBytes(LayerNormal)))
    return nullptr;
  auto v = std::make_unique<TVehicle>();
  v->Length = in.U16();
  v->SideHeight[LayerNormal] = in.U16();
  v->Width[LayerNormal] = in.U16();
  v->FrontHeight[LayerNormal] = in.U16();
  v->Flags[LayerNormal] = in.U32();
  // All nine values travel; a count above three keeps the three points.
  v->SteamCount = std::min<std::uint8_t>(in.U8(), MaxSteamPoints);
  for (std::int16_t &s : v->Steam)
    s = in.I16();
  for (QString &info : v->Info)
    info = ReadBlock(in, InfoBlockUnits);
  for (auto &pos : v->ZoomFilePos)
    for (std::int8_t &p : pos)
      p = in.I8();
  if (!v->ExtentsFit(LayerNormal))
    return nullptr;
  for (int layer = 0; layer < ZoomLayerCount; ++layer) {
    if (in.U8() == 0)
      continue;
    if (!in.CanHold(1, ZoomLayerPartFixedBytes + LayerBytes(layer) + LayerBytes(LayerNormal)))
      return nullptr;
    v->CreateLayer(layer);
    v->Flags[layer] = in.U32();
    v->SideHeight[layer] = in.U16();
    v->Width[layer] = in.U16();
    v->FrontHeight[layer] = in.U16();
    v->ZoomText[layer] = ReadBlock(in, InfoBlockUnits);
    if (!v->ExtentsFit(layer) || !ReadLayerPixels(in, *v, layer))
      return nullptr;
  }
  if (!ReadLayerPixels(in, *v, LayerNormal))
    return nullptr;
  // Its zoom layers are in no file of the document it goes into: the
  // ZoomFilePos it carries names a file of the document it came from, or one
  // the document it comes back to has since given another vehicle.
  v->ZoomModified = v->ZoomPresent;
  return v;
}

qsizetype FleetRecordSize(const TFleet &fleet) {
  qsizetype size = FleetRecordFixedBytes;
  const std::size_t count = std::min<std::size_t>(fleet.Vehicles.size(), MaxFleetRecordVehicles);
  for (std::size_t i = 0; i < count; ++i)
    size += VehicleRecordSize(*fleet.Vehicles[i]);
  return size;
}

void WriteFleetRecord(ByteWriter &out, const TFleet &fleet) {
  WriteBlock(out, fleet.Name, NameBlockUnits);
  const std::size_t count = std::min<std::size_t>(fleet.Vehicles.size(), MaxFleetRecordVehicles);
  out.U8(std::uint8_t(count));
  for (std::size_t i = 0; i < count; ++i)
    WriteVehicleRecord(out, *fleet.Vehicles[i]);
}

std::unique_ptr<TFleet> ReadFleetRecord(ByteReader &in) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = ReadBlock(in, NameBlockUnits);
  const int count = in.U8();
  if (in.Failed() ||
      !in.CanHold(std::uint64_t(count), VehicleRecordFixedBytes + LayerBytes(LayerNormal)))
    return nullptr;
  for (int i = 0; i < count; ++i) {
    auto vehicle = ReadVehicleRecord(in);
    if (!vehicle)
      return nullptr;
    fleet->Vehicles.push_back(std::move(vehicle));
  }
  return fleet;
}

} // namespace kwy
