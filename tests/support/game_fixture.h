#pragma once

// Builders of the files of a game installation, for tests and the fuzz
// corpus: the catalogue, the text files, the zoom archives and a Wine prefix.
// Everything is made with the project's own writers; no file of the game is
// used. Header only.

#include "core/codec/run_codec.h"
#include "core/files/zoom_file.h"
#include "core/import/catalogue.h"
#include "core/io/byte_writer.h"
#include "core/model/vehicle.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kwy::fixture {

// A 16-bit little-endian text file with a byte-order mark; every line ends in
// `lineEnd`, the last one only when `endLast`.
inline QByteArray Utf16Text(const QStringList &lines,
                            const QString &lineEnd = QStringLiteral("\r\n"), bool endLast = true) {
  ByteWriter out;
  out.U16(0xFEFF);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i] + (i + 1 < lines.size() || endLast ? lineEnd : QString());
    for (const QChar c : line)
      out.U16(c.unicode());
  }
  return out.Take();
}

struct CatalogueVehicle {
  CatalogueVehicle(const TVehicle *vehicle_, std::uint8_t number_,
                   std::array<std::int32_t, InfoCount> texts_ = {},
                   std::vector<std::int16_t> steam_ = {}, std::optional<QByteArray> graphics_ = {})
      : vehicle(vehicle_), number(number_), texts(texts_), steam(std::move(steam_)),
        graphics(std::move(graphics_)) {}

  const TVehicle *vehicle = nullptr; // sizes, flags, steam points and normal layer
  std::uint8_t number = 0;
  std::array<std::int32_t, InfoCount> texts{};
  // Steam values written in place of the vehicle's, three per point, unless empty.
  std::vector<std::int16_t> steam;
  // Bytes written in place of the run encoding of the normal layer.
  std::optional<QByteArray> graphics;
};

struct CatalogueSet {
  CatalogueSet(std::uint16_t number_, std::uint32_t categories_, std::int32_t nameText_,
               std::vector<CatalogueVehicle> vehicles_ = {},
               std::optional<std::uint16_t> recordNumber_ = {})
      : number(number_), categories(categories_), nameText(nameText_),
        vehicles(std::move(vehicles_)), recordNumber(recordNumber_) {}

  std::uint16_t number = 0;
  std::uint32_t categories = 0;
  std::int32_t nameText = 0;
  std::vector<CatalogueVehicle> vehicles;
  std::optional<std::uint16_t> recordNumber; // a record that does not match its entry
};

inline void WriteCatalogueVehicle(ByteWriter &out, const CatalogueVehicle &cv, int version) {
  const TVehicle &v = *cv.vehicle;
  out.U8(cv.number);
  out.U16(v.Length);
  out.U16(v.SideHeight[LayerNormal]);
  out.U16(v.Width[LayerNormal]);
  out.U16(v.FrontHeight[LayerNormal]);
  out.U32(v.Flags[LayerNormal]);
  if (version >= CatalogueExtraWordsVersion) {
    out.U16(901);
    out.U16(5);
  }
  const std::vector<std::int16_t> steam =
      !cv.steam.empty()
          ? cv.steam
          : std::vector<std::int16_t>(v.Steam.begin(), v.Steam.begin() + 3 * v.SteamCount);
  out.U8(std::uint8_t(steam.size() / 3));
  for (const std::int16_t value : steam)
    out.I16(value);
  for (const std::int32_t text : cv.texts)
    out.U32(std::uint32_t(text));
  if (cv.graphics)
    out.Bytes(*cv.graphics);
  else
    WriteRunGraphics(out, v, LayerNormal);
}

// A catalogue holding one index entry and one record per set, in order.
inline QByteArray Catalogue(const std::vector<CatalogueSet> &sets, int version = 85) {
  ByteWriter out;
  out.Bytes("Vehicle catalogue\r\n\x1A");
  for (const std::uint8_t b : CatalogueSignature)
    out.U8(b);
  out.U8(std::uint8_t(version));
  const qsizetype index = out.Pos();
  for (const CatalogueSet &set : sets) {
    out.U16(set.number);
    out.U32(0);
  }
  out.U16(0);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const CatalogueSet &set = sets[i];
    const qsizetype distanceEnd = index + qsizetype(6 * i) + 6;
    out.PatchU32(distanceEnd - 4, std::uint32_t(out.Pos() - distanceEnd));
    out.U16(set.recordNumber.value_or(set.number));
    out.U16(std::uint16_t(set.vehicles.size()));
    out.U32(set.categories);
    out.U32(std::uint32_t(set.nameText));
    for (const CatalogueVehicle &cv : set.vehicles)
      WriteCatalogueVehicle(out, cv, version);
  }
  return out.Take();
}

constexpr std::uint32_t ZoomKey(int set, int vehicle) {
  return (std::uint32_t(set) << 4) | std::uint32_t(vehicle);
}

// One zoom record of layer `layer` of `v`, as a zoom file holds it.
inline QByteArray ZoomRecord(const TVehicle &v, int layer) {
  ByteWriter out;
  WriteZoomRecord(out, v, layer);
  return out.Take();
}

struct ZoomArchiveEntry {
  ZoomArchiveEntry(std::uint32_t key_, QByteArray record_,
                   std::optional<std::uint32_t> recordKey_ = {})
      : key(key_), record(std::move(record_)), recordKey(recordKey_) {}

  std::uint32_t key = 0;
  QByteArray record;                      // a zoom record (ZoomRecord)
  std::optional<std::uint32_t> recordKey; // a record whose key does not match
};

// A standard zoom archive of scale `scale` (2 or 4): the index of key words,
// each followed by its distance, then a 0 word and the records.
inline QByteArray ZoomArchive(int scale, const std::vector<ZoomArchiveEntry> &entries) {
  ByteWriter out;
  out.Bytes("Zoom archive\x1A");
  out.Bytes("FZX");
  out.U8(std::uint8_t('0' + scale));
  const qsizetype index = out.Pos();
  for (const ZoomArchiveEntry &entry : entries) {
    out.U32(entry.key);
    out.U32(0);
  }
  out.U32(0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const qsizetype distanceEnd = index + qsizetype(8 * i) + 8;
    out.PatchU32(distanceEnd - 4, std::uint32_t(out.Pos() - distanceEnd));
    out.U32(entries[i].recordKey.value_or(entries[i].key));
    out.U32(0x11111111);
    out.U32(0x22222222);
    out.Bytes(entries[i].record);
  }
  return out.Take();
}

// Writes `bytes` to `path`, making its folders; false on failure.
inline bool WriteFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A Wine prefix: user.reg holding the string values of `key` in order, and a
// dosdevices link per drive letter (lower case) to a folder.
inline bool MakeWinePrefix(const QString &prefix, const QString &key,
                           const std::vector<std::pair<QString, QString>> &values,
                           const std::map<QChar, QString> &drives) {
  const auto escape = [](QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  };
  QString reg =
      QStringLiteral("WINE REGISTRY Version 2\n;; All keys relative to "
                     "\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n"
                     "[Software\\\\Other] 1700000000\n\"Y_PFAD\"=\"C:\\\\Other\\\\\"\n\n");
  reg += u'[' + escape(key) + QStringLiteral("] 1700000001\n#time=1da0000000000\n");
  for (const auto &[name, data] : values)
    reg += u'"' + escape(name) + QStringLiteral("\"=\"") + escape(data) + QStringLiteral("\"\n");
  reg += QStringLiteral("\"Count\"=dword:00000002\n\n[Software\\\\Wine] 1700000002\n");
  if (!WriteFile(prefix + QStringLiteral("/user.reg"), reg.toUtf8()))
    return false;
  QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
  for (const auto &[letter, target] : drives)
    if (!QFile::link(target, prefix + QStringLiteral("/dosdevices/") + letter + u':'))
      return false;
  return true;
}

} // namespace kwy::fixture
