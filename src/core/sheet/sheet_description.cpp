/*
 * Gathers what a view sheet's description says of one layer of a vehicle, and turns it into JSON
 * text and back. DescribeSheet fills in sizes, flags and layout; file names and words have to be
 * added before DescriptionJson writes the text. ParseDescription restores the sizes, flags, file
 * names and words but leaves the layout at its zero defaults, so a parsed description cannot be
 * written out again until it is given a layout. The helpers for writing and reading words must
 * agree on their text form.
 */
#include "core/sheet/sheet_description.h"

#include "core/model/program_info.h"
#include "core/sheet/type_palette.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kwy {

namespace {

// Names of the views in the frames, by number.
constexpr const char *ViewNames[ViewCount] = {
    "right side",
    "left side",
    "roof S",
    "front S",
    "roof N",
    "rear N",
    "front N (extra)",
    "rear S (extra)",
    "left side (extra)",
    "right side (extra)",
    "roof N (extra)",
    "roof S (extra)",
    "right side, doors",
    "right side, doors (extra)",
    "left side, doors",
    "left side, doors (extra)",
};

constexpr const char *LayerNames[LayerCount] = {"zoom 4", "zoom 2", "normal"};

// DescriptionJson writes and ParseDescription looks up this same key, so changing it makes
// existing descriptions unreadable.
const QString SheetKey = QStringLiteral("kwySheet");

QJsonObject Size(int w, int h) { return {{"w", w}, {"h", h}}; }

// Pads with zeros up to `digits`: Hex(0xFF80, 6) gives "00FF80". Callers add the prefix
// afterwards, so the "0x" that ReadWords looks for stays in lower case.
QString Hex(std::uint32_t value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The frames keyed by their names, "view00" to "view15": the form that
// sprite sheet readers take, whose textures are then named as the views.
QJsonObject Frames(const SheetDescription &d) {
  QJsonObject frames;
  for (int view = 0; view < ViewCount; ++view) {
    const SheetRect &r = d.layout.views[std::size_t(view)];
    QJsonObject frame;
    frame["name"] = QString::fromLatin1(ViewNames[view]);
    // A view that is not present still gets its frame, as the layout reserves its place; this flag
    // is what tells the two apart.
    frame["present"] = ViewPresent(view, d.flags);
    frame["frame"] = QJsonObject{{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
    frame["rotated"] = false;
    frame["trimmed"] = false;
    frame["spriteSourceSize"] = QJsonObject{{"x", 0}, {"y", 0}, {"w", r.width}, {"h", r.height}};
    frame["sourceSize"] = Size(r.width, r.height);
    frames[SheetFrameName(view)] = frame;
  }
  return frames;
}

QJsonArray Palette() {
  QJsonArray types;
  for (int type = 0; type < ColorTypeCount; ++type)
    types.append(QJsonObject{{"type", type},
                             {"name", ColorTypeName(type)},
                             {"color", u'#' + Hex(TypePalette[std::size_t(type)], 6)}});
  return types;
}

QJsonArray Words(const std::vector<SheetWord> &words) {
  QJsonArray list;
  for (const SheetWord &w : words)
    list.append(QJsonObject{{"x", w.x}, {"y", w.y}, {"word", "0x" + Hex(w.word, 8)}});
  return list;
}

// A whole number in [0, high], or nothing.
std::optional<qint64> Number(const QJsonValue &value, qint64 high) {
  if (!value.isDouble())
    return std::nullopt;
  // JSON numbers are doubles. The range is tested before the cast, because converting a double too
  // large for qint64 is undefined; then 2.5 fails, as it casts to 2 and no longer compares equal.
  const double d = value.toDouble();
  if (d < 0 || d > double(high) || d != double(qint64(d)))
    return std::nullopt;
  return qint64(d);
}

std::optional<std::vector<SheetWord>> ReadWords(const QJsonArray &list) {
  std::vector<SheetWord> words;
  words.reserve(std::size_t(list.size()));
  for (const QJsonValue &item : list) {
    // An item that is no object gives an empty one, whose missing x then refuses the list.
    const QJsonObject o = item.toObject();
    const auto x = Number(o["x"], 0xFFFF);
    const auto y = Number(o["y"], 0xFFFF);
    const QString text = o["word"].toString();
    bool ok = false;
    // Without the prefix `ok` stays false. toUInt also clears it for bad digits or a value beyond
    // 32 bits.
    const std::uint32_t word =
        text.startsWith(QLatin1String("0x")) ? text.mid(2).toUInt(&ok, 16) : 0;
    // One bad entry refuses the whole list, so no word is dropped silently.
    if (!x || !y || !ok)
      return std::nullopt;
    words.push_back({int(*x), int(*y), word});
  }
  return words;
}

} // namespace

QString SheetFrameName(int view) {
  // View 3 gives "view03". The padding keeps the frames in view order, since QJsonObject sorts its
  // keys as text.
  return QStringLiteral("view%1").arg(view, 2, 10, QLatin1Char('0'));
}

SheetSizes SheetSizesOf(const TVehicle &vehicle, int layer) {
  // `layer` indexes the arrays unchecked and must lie in 0 to LayerCount - 1. Length is the one
  // size shared by the layers.
  const auto l = std::size_t(layer);
  return {layer, vehicle.Length, vehicle.SideHeight[l], vehicle.Width[l], vehicle.FrontHeight[l]};
}

SheetDescription DescribeSheet(const TVehicle &vehicle, int layer) {
  SheetDescription d;
  d.sizes = SheetSizesOf(vehicle, layer);
  d.flags = vehicle.Flags[std::size_t(layer)];
  d.layout = LayOutSheet(vehicle, layer);
  return d;
}

QByteArray DescriptionJson(const SheetDescription &d) {
  QJsonObject sheet;
  sheet["formatVersion"] = d.formatVersion;
  sheet["layer"] = d.sizes.layer;
  sheet["layerName"] = QString::fromLatin1(LayerNames[d.sizes.layer]);
  sheet["scale"] = LayerScale(d.sizes.layer);
  sheet["length"] = d.sizes.length;
  sheet["sideHeight"] = d.sizes.sideHeight;
  sheet["width"] = d.sizes.width;
  sheet["frontHeight"] = d.sizes.frontHeight;
  // Widened so that a flags word with its top bit set stays positive; a negative number would be
  // rejected by Number and read back as 0.
  sheet["flags"] = qint64(d.flags);
  sheet["typeImage"] = d.typeImage;
  sheet["types"] = Palette();
  sheet["words"] = Words(d.words);

  QJsonObject meta;
  meta["app"] = QString::fromLatin1(ProgramTitle);
  meta["version"] = QString::number(d.formatVersion);
  meta["image"] = d.image;
  meta["format"] = QStringLiteral("RGBA8888");
  meta["size"] = Size(d.layout.width, d.layout.height);
  meta["scale"] = QStringLiteral("1");
  meta[SheetKey] = sheet;
  return QJsonDocument(QJsonObject{{"frames", Frames(d)}, {"meta", meta}})
      .toJson(QJsonDocument::Indented);
}

std::optional<SheetDescription> ParseDescription(QByteArrayView json) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return std::nullopt;
  // toObject gives an empty object for a missing or mistyped value, so a file without these
  // objects fails at the missing numbers below.
  const QJsonObject meta = doc.object()["meta"].toObject();
  const QJsonObject sheet = meta[SheetKey].toObject();
  const auto version = Number(sheet["formatVersion"], 0xFFFF);
  const auto layer = Number(sheet["layer"], LayerCount - 1);
  const auto length = Number(sheet["length"], 0xFFFF);
  const auto sideHeight = Number(sheet["sideHeight"], 0xFFFF);
  const auto width = Number(sheet["width"], 0xFFFF);
  const auto frontHeight = Number(sheet["frontHeight"], 0xFFFF);
  const auto flags = Number(sheet["flags"], 0xFFFFFFFF);
  // A missing "words" reads as an empty array and is accepted as no words.
  auto words = ReadWords(sheet["words"].toArray());
  // `flags` is not tested here: a missing or unusable one becomes 0 below.
  if (!version || !layer || !length || !sideHeight || !width || !frontHeight || !words)
    return std::nullopt;
  SheetDescription d;
  d.formatVersion = int(*version);
  d.sizes = {int(*layer), int(*length), int(*sideHeight), int(*width), int(*frontHeight)};
  d.flags = std::uint32_t(flags.value_or(0));
  d.image = meta["image"].toString();
  d.typeImage = sheet["typeImage"].toString();
  d.words = std::move(*words);
  return d;
}

} // namespace kwy
