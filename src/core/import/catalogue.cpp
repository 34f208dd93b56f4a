/*
 * Reads vehicle sets out of the game's catalogue, held in memory as one block of bytes. ReadSets
 * lists the sets of a category sorted by name, and ReadSetVehicles decodes the vehicles of one
 * set. Both go through OpenCatalogue, then take the version byte, then let WalkIndex place a
 * second reader at each record for their callback. Vehicle records follow one another without
 * offsets, so each must be consumed to its exact end, even when its vehicle is dropped.
 */
#include "core/import/catalogue.h"

#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/platform/memory.h"

#include <QCollator>

#include <algorithm>

namespace kwy {

namespace {

// The bits do not follow the item order throughout, so they cannot be had by shifting: item 13
// gives 0x2000, item 14 0x10000, item 15 0x4000.
constexpr std::array<std::uint32_t, CategoryItemCount> CategoryBits = {
    0,     0x1,   0x2,   0x4,   0x8,    0x10,    0x20,   0x40,   0x80,
    0x100, 0x200, 0x400, 0x800, 0x2000, 0x10000, 0x4000, 0x20000};

// Bytes of a vehicle record without steam points and graphics.
int MinVehicleRecordBytes(int version) {
  // In order: number, length with three sizes, flags, extension words if the version has them,
  // steam count, and a 4-byte text number per information string.
  return 1 + 4 * 2 + 4 + (version >= CatalogueExtraWordsVersion ? 4 : 0) + 1 + InfoCount * 4;
}

// Calls `visit(number, record)` for every index entry, `record` being a
// reader of the whole catalogue placed after the record's number when it
// repeats the entry's number. The walk ends at number 0 or the end of the
// index; a record outside the data is passed over.
template <typename Visit> void WalkIndex(QByteArrayView data, ByteReader &index, Visit visit) {
  for (;;) {
    const std::uint16_t number = index.U16();
    if (index.Failed() || number == 0)
      return;
    const std::int64_t distance = index.I32();
    if (index.Failed())
      return;
    ByteReader record(data);
    // The distance counts from the byte after itself, so Pos() is taken once it has been read: a
    // field ending at byte 100 with distance -40 leads to byte 60.
    const std::int64_t start = index.Pos() + distance;
    if (start < 0 || start > data.size())
      continue;
    record.Seek(qsizetype(start));
    visit(number, record);
  }
}

// Reads past the pixels of a view that cannot be placed, consuming what the
// decoder would.
bool SkipRunView(ByteReader &in, std::uint64_t pixels) {
  while (pixels > 0) {
    const std::uint32_t word = in.U32();
    if (!IsRunControl(word)) {
      --pixels;
    } else {
      if (!(word & RunTransparentBit))
        in.U32();
      // A control word stands for its low byte plus 2 pixels, so 0x03 covers 5. The cap keeps the
      // unsigned count from wrapping when a run passes the end of the view.
      pixels -= std::min<std::uint64_t>((word & 0xFF) + 2, pixels);
    }
    if (in.Failed())
      return false;
  }
  return true;
}

bool SkipGraphics(ByteReader &in, const TVehicle &vehicle) {
  const bool runCoded = vehicle.Flags[LayerNormal] & FlagRunCoded;
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[LayerNormal]))
      continue;
    const ViewSize extent = vehicle.ViewExtent(v, LayerNormal);
    const std::uint64_t pixels = std::uint64_t(extent.width) * std::uint64_t(extent.height);
    // Byte graphics take one byte per pixel and are skipped in one step; the size of run graphics
    // only shows while walking their words.
    if (runCoded ? !SkipRunView(in, pixels) : !in.CanHold(pixels, 1))
      return false;
    if (!runCoded)
      in.Skip(qsizetype(pixels));
  }
  return in.Ok();
}

enum class VehicleRecord { Read, Skipped, Ended };

VehicleRecord ReadVehicle(ByteReader &in, int version, const GameTexts &texts, TVehicle &v) {
  ReadVehicleHead(in, v);
  if (version >= CatalogueExtraWordsVersion)
    in.Skip(4);
  const int steamCount = in.U8();
  if (in.Failed() || !in.CanHold(std::uint64_t(steamCount) * 3, 2))
    return VehicleRecord::Ended;
  v.SteamCount = std::uint8_t(std::min(steamCount, MaxSteamPoints));
  // Values beyond the end of Steam are still read, since the information strings start after the
  // last of them.
  for (int k = 0; k < 3 * steamCount; ++k) {
    const std::int16_t value = in.I16();
    if (k < int(v.Steam.size()))
      v.Steam[k] = value;
  }
  for (QString &info : v.Info)
    info = texts.GameText(in.I32()).left(MaxInfoLength);
  if (in.Failed())
    return VehicleRecord::Ended;

  // Extents that do not fit cost only this vehicle as long as its pixels can be passed over;
  // otherwise the start of the next record is unknown.
  if (!v.ExtentsFit(LayerNormal))
    return SkipGraphics(in, v) ? VehicleRecord::Skipped : VehicleRecord::Ended;
  const bool ok = (v.Flags[LayerNormal] & FlagRunCoded)
                      ? StoreRunGraphics(in, v, LayerNormal, RunReading::Plain)
                      : StoreByteGraphics(in, v, LayerNormal);
  return ok ? VehicleRecord::Read : VehicleRecord::Ended;
}

} // namespace

std::uint32_t CategoryBit(int item) {
  return item > 0 && item < CategoryItemCount ? CategoryBits[item] : 0;
}

bool OpenCatalogue(ByteReader &in) {
  in.TakeUntil('\x1A');
  const QByteArrayView signature = in.Take(qsizetype(CatalogueSignature.size()));
  if (in.Ok() && std::equal(signature.begin(), signature.end(), CatalogueSignature.begin(),
                            [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }))
    return true;
  in.Fail();
  return false;
}

QString SetName(const QString &gameText, int item) {
  QString name = gameText;
  // Two blanks replace the two characters, so the length used for the column below stays the same.
  // SortSets trims them and thus orders by the rest.
  if (item == 1 && (name.startsWith(QLatin1String("DE ")) || name.startsWith(QLatin1String("-- "))))
    name.replace(0, 2, QStringLiteral("  "));
  const qsizetype tab = name.indexOf(QLatin1String("#t"));
  if (tab >= 0) {
    name.remove(tab, 2);
    // The size already includes the text behind the tab, so that text ends at SetNameColumn: parts
    // of 10 and 4 characters get SetNameColumn - 14 blanks between them, and at least one when the
    // name is too long.
    name.insert(tab, QString(std::max<qsizetype>(SetNameColumn - name.size(), 1), u' '));
  }
  name.truncate(MaxSetNameLength);
  return name;
}

void SortSets(std::vector<GameSet> &sets) {
  // compare(), not sort keys: the keys of the C locale ignore the case setting.
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::pair<QString, std::size_t>> names;
  names.reserve(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i)
    names.emplace_back(sets[i].Name.trimmed(), i);
  // Sorting names with their indexes trims each name once and moves each set once; equal names
  // keep their catalogue order.
  std::stable_sort(names.begin(), names.end(), [&](const auto &a, const auto &b) {
    return collator.compare(a.first, b.first) < 0;
  });
  std::vector<GameSet> sorted;
  sorted.reserve(sets.size());
  for (const auto &name : names)
    sorted.push_back(std::move(sets[name.second]));
  sets = std::move(sorted);
}

std::optional<std::vector<GameSet>> ReadSets(QByteArrayView catalogue, const GameTexts &texts,
                                             int item, const CatalogueProgress &progress) {
  std::vector<GameSet> sets;
  const std::uint32_t bit = CategoryBit(item);
  // An item without a category gives an empty list, not nullopt, which is kept for a wrong
  // signature.
  if (bit == 0)
    return sets;
  ByteReader in(catalogue);
  if (!OpenCatalogue(in))
    return std::nullopt;
  in.U8(); // version
  WalkIndex(catalogue, in, [&](std::uint16_t number, ByteReader &record) {
    if (number < FirstSetNumber)
      return;
    if (progress)
      progress(number);
    if (record.U16() != number)
      return;
    record.U16(); // vehicle count
    const std::uint32_t categories = record.U32();
    const std::int32_t name = record.I32();
    if (record.Ok() && (categories & bit))
      sets.push_back({number, SetName(texts.GameText(name), item)});
  });
  SortSets(sets);
  return sets;
}

std::optional<SetVehicles> ReadSetVehicles(QByteArrayView catalogue, const GameTexts &texts,
                                           std::uint16_t set) {
  ByteReader in(catalogue);
  if (!OpenCatalogue(in))
    return std::nullopt;
  const int version = in.U8();
  SetVehicles result;
  WalkIndex(catalogue, in, [&](std::uint16_t number, ByteReader &record) {
    if (number != set || record.U16() != number)
      return;
    const int count = record.U16();
    record.U32(); // categories
    record.I32(); // name
    if (record.Failed())
      return;
    // Set before the count is checked, so a set whose vehicles cannot be held in the data or in
    // memory is reported as found but empty.
    result.found = true;
    if (!record.CanHold(std::uint64_t(count), std::uint64_t(MinVehicleRecordBytes(version))) ||
        !MemoryAvailable(std::uint64_t(count) * LayerMemoryBytes(LayerNormal)))
      return;
    for (int i = 0; i < count; ++i) {
      auto vehicle = std::make_unique<TVehicle>();
      const VehicleRecord read = ReadVehicle(record, version, texts, *vehicle);
      // Vehicles read before the broken record stay in the result.
      if (read == VehicleRecord::Ended)
        return;
      if (read == VehicleRecord::Read)
        result.vehicles.push_back(std::move(vehicle));
    }
  });
  return result;
}

} // namespace kwy
