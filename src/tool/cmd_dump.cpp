/*
 * Turns an opened document into one JSON object: the information text and the fleets, which hold
 * their vehicles in document order. VehicleJson collects a vehicle's fields and, when digests are
 * asked for, has LayerDigests hash the buffers of the layers present. The whole tree is built in
 * memory before WriteOutput gets it, so a document that cannot be opened produces no output.
 * Pixels appear as hashes, so two dumps can be compared as text without holding the pictures.
 */
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/tool_output.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <bit>
#include <memory>
#include <vector>

namespace kwy::tool {

extern const ToolCommand DumpCommand;

namespace {

constexpr char PixelsOption[] = "pixels";

// Lowercase hex SHA-256 of a view's whole buffer, each word as 4 bytes
// little-endian, row by row. The rows lie one after another, so where words
// are stored little-endian the buffer's own bytes are hashed, in one piece.
QString BufferDigest(ConstViewPixels buffer) {
  // Covers the whole buffer, including cells outside the vehicle's own extent, so two vehicles
  // that look alike can still differ here.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const auto rowBytes = qsizetype(buffer.width) * qsizetype(sizeof(PixelWord));
  if constexpr (std::endian::native == std::endian::little) {
    hash.addData(
        QByteArrayView(reinterpret_cast<const char *>(buffer.pixels), rowBytes * buffer.height));
  } else {
    // On other machines a row at a time is converted into this one scratch row. Feeding the hash
    // in pieces gives the same digest as one call over the joined bytes, so both branches agree.
    std::vector<PixelWord> row(std::size_t(buffer.width));
    for (int y = 0; y < buffer.height; ++y) {
      qToLittleEndian<PixelWord>(&buffer.At(0, y), buffer.width, row.data());
      hash.addData(QByteArrayView(reinterpret_cast<const char *>(row.data()), rowBytes));
    }
  }
  return QString::fromLatin1(hash.result().toHex());
}

// The digests of a layer's sixteen buffers. A layer not made yet is decoded
// for them and let go again, so that a document of any size is hashed in the
// memory of one layer beside what it holds as read.
QJsonArray LayerDigests(const TVehicle &v, int layer) {
  // The owner of a decoded block has to stay in scope until the last view is hashed, because
  // `block` points into it. When it is null, the pixels that the vehicle already keeps are used.
  const std::unique_ptr<PixelWord[]> unkept = v.UnkeptPixels(layer);
  const PixelWord *block = unkept ? unkept.get() : v.LayerPixels(layer);
  QJsonArray digests;
  // The place in the array is the view's number, so no view may be skipped.
  for (int view = 0; view < ViewCount; ++view) {
    const ViewSize size = BufferSize(view, layer);
    digests.append(BufferDigest({block + ViewOffset(view, layer), size.width, size.height}));
  }
  return digests;
}

// Per layer 0, 1, 2; null for an absent zoom layer.
template <typename Get> QJsonArray PerLayer(const TVehicle &v, Get get) {
  // `get` is called only for layers the vehicle has. With zoom 2 absent the result has the form
  // [a, null, c], so an index still means the same layer.
  QJsonArray values;
  for (int layer = 0; layer < LayerCount; ++layer)
    values.append(v.LayerPresent(layer) ? QJsonValue(qint64(get(layer))) : QJsonValue());
  return values;
}

QJsonObject VehicleJson(const TVehicle &v, bool pixels) {
  QJsonObject o;
  o[QStringLiteral("number")] = v.Number;
  o[QStringLiteral("length")] = v.Length;
  o[QStringLiteral("sideHeight")] = PerLayer(v, [&](int l) { return v.SideHeight[l]; });
  o[QStringLiteral("width")] = PerLayer(v, [&](int l) { return v.Width[l]; });
  o[QStringLiteral("frontHeight")] = PerLayer(v, [&](int l) { return v.FrontHeight[l]; });
  QJsonArray flags;
  // Widened to qint64 because QJsonValue has no constructor for an unsigned 32-bit number; a word
  // with its top bit set stays positive, 0x80000000 giving 2147483648.
  for (const std::uint32_t f : v.Flags)
    flags.append(qint64(f));
  o[QStringLiteral("flags")] = flags;
  o[QStringLiteral("steamCount")] = v.SteamCount;
  QJsonArray steam;
  for (const std::int16_t s : v.Steam)
    steam.append(s);
  o[QStringLiteral("steam")] = steam;
  o[QStringLiteral("info")] = QJsonArray::fromStringList({v.Info.begin(), v.Info.end()});
  QJsonArray present, text, positions;
  // Runs over the zoom layers alone, as the normal layer has no zoom file. The text of an absent
  // layer is null, which keeps it apart from an empty text, while the positions are written either
  // way.
  for (int layer = 0; layer < ZoomLayerCount; ++layer) {
    present.append(v.ZoomPresent[layer]);
    text.append(v.ZoomPresent[layer] ? QJsonValue(v.ZoomText[layer]) : QJsonValue());
    positions.append(QJsonArray{v.ZoomFilePos[layer][0], v.ZoomFilePos[layer][1]});
  }
  o[QStringLiteral("zoomPresent")] = present;
  o[QStringLiteral("zoomText")] = text;
  o[QStringLiteral("zoomFilePos")] = positions;
  if (pixels) {
    QJsonObject layers;
    for (int layer = 0; layer < LayerCount; ++layer) {
      // An absent layer gets no key here, unlike the null it has in the lists above; the keys are
      // the layer numbers as text.
      if (!v.LayerPresent(layer))
        continue;
      layers[QString::number(layer)] = LayerDigests(v, layer);
    }
    o[QStringLiteral("pixels")] = layers;
  }
  return o;
}

int Run(const ToolArgs &args) {
  const bool pixels = args.Flag(PixelsOption);
  const auto doc = OpenDocumentOrReport(args.Argument(0));
  if (!doc)
    return ExitFailure;
  QJsonArray fleets;
  for (const auto &fleet : doc->Fleets) {
    QJsonArray vehicles;
    for (const auto &vehicle : fleet->Vehicles)
      vehicles.append(VehicleJson(*vehicle, pixels));
    fleets.append(
        QJsonObject{{QStringLiteral("name"), fleet->Name}, {QStringLiteral("vehicles"), vehicles}});
  }
  const QJsonObject root{{QStringLiteral("info"), doc->InfoText},
                         {QStringLiteral("fleets"), fleets}};
  const QString given = args.Text(OutputName);
  // No option and "-" take the same path from here on.
  const QString output = given.isEmpty() ? QStringLiteral("-") : given;
  return WriteOutput(output, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

const ToolArgument Arguments[] = {
    {"DOC.kwy", "the document; - reads it from standard input (without zoom files)",
     Dash::StandardInput}};

const ToolOption Options[] = {
    FlagOption(PixelsOption, "add a SHA-256 digest of every view buffer"),
    OutputOption("OUT.json", OptionUse::Optional,
                 "the JSON file to write; - or none for standard output", Dash::StandardOutput),
};

} // namespace

// The options come through `Options`, so a new one must be added there and read in Run.
const ToolCommand DumpCommand = {
    "dump", "Prints the document as Open reads it (with its zoom files) as JSON.", Arguments,
    Options, Run};

} // namespace kwy::tool
