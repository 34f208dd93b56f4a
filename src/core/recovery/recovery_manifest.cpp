#include "core/recovery/recovery_manifest.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

namespace kwy {

namespace {

constexpr char Signature[] = "KWY recovery copy\x1A";
constexpr qsizetype SignatureSize = sizeof(Signature) - 1;
constexpr qsizetype DigestSize = 16;
// Longer texts than these are no text this program wrote: a path, the
// information text.
constexpr qsizetype MaxNameUnits = 4096;
constexpr qsizetype MaxInfoUnits = 1 << 20;
// The smallest vehicle entry: its layer bits and positions; the smallest
// path: its terminator.
constexpr std::uint64_t MinVehicleBytes = 1 + 4;
constexpr std::uint64_t MinStringBytes = 2;
constexpr std::uint8_t ZoomBit[ZoomLayerCount] = {0x1, 0x2};

void WriteU64(ByteWriter &out, qint64 value) {
  out.U32(std::uint32_t(std::uint64_t(value)));
  out.U32(std::uint32_t(std::uint64_t(value) >> 32));
}

qint64 ReadU64(ByteReader &in) {
  const std::uint64_t low = in.U32();
  const std::uint64_t high = in.U32();
  return qint64(low | (high << 32));
}

void WriteFile(ByteWriter &out, const CopyFile &file) {
  out.String16(file.name);
  WriteU64(out, file.size);
  out.Bytes(file.digest.left(DigestSize).leftJustified(DigestSize, '\0'));
}

// A name of the copy's own folder: no folder part, nothing that leads up.
bool IsPlainName(const QString &name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':');
}

// The readers below fail the reader at the start of a field that cannot be
// right, and the caller refuses the manifest there.
QString ReadString(ByteReader &in, qsizetype maxUnits) {
  const qsizetype at = in.Pos();
  QString text = in.String16(maxUnits + 1);
  if (text.size() > maxUnits)
    in.FailAt(at);
  return text;
}

// A count of items of at least `itemBytes` each; 0, with the reader failed
// at the count, when the bytes left cannot hold them.
std::uint32_t ReadCount(ByteReader &in, std::uint64_t itemBytes) {
  const qsizetype at = in.Pos();
  const std::uint32_t count = in.U32();
  if (in.Ok() && !in.CanHold(count, itemBytes))
    in.FailAt(at);
  return in.Ok() ? count : 0;
}

CopyFile ReadFile(ByteReader &in) {
  CopyFile file;
  const qsizetype at = in.Pos();
  file.name = ReadString(in, MaxNameUnits);
  if (in.Ok() && !IsPlainName(file.name))
    in.FailAt(at);
  const qsizetype sizeAt = in.Pos();
  file.size = ReadU64(in);
  if (in.Ok() && file.size < 0)
    in.FailAt(sizeAt);
  file.digest = in.Take(DigestSize).toByteArray();
  return file;
}

} // namespace

DiskFacts DiskFactsOf(const QString &path) {
  const QFileInfo info(path);
  if (!info.isFile())
    return {};
  return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

CopyFile CopyFileOf(const QString &name, QByteArrayView bytes) {
  return {name, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5)};
}

QByteArray ManifestBytes(const RecoveryManifest &m) {
  ByteWriter out;
  out.Bytes(QByteArrayView(Signature, SignatureSize));
  out.U16(RecoveryManifestVersion);
  out.U32(m.generation);
  WriteU64(out, m.copyTime);
  out.U8(m.named ? 1 : 0);
  out.String16(m.fileName);
  out.U8(m.disk.exists ? 1 : 0);
  WriteU64(out, m.disk.size);
  WriteU64(out, m.disk.modified);
  out.String16(m.infoText);
  for (const QStringList &list : m.zoomFileLists) {
    out.U32(std::uint32_t(list.size()));
    for (const QString &path : list)
      out.String16(path);
  }
  WriteFile(out, m.document);
  for (const CopyFile &file : m.zoom)
    WriteFile(out, file);
  out.U32(std::uint32_t(m.vehicles.size()));
  for (const ManifestVehicle &vehicle : m.vehicles) {
    std::uint8_t bits = 0;
    for (int layer = 0; layer < ZoomLayerCount; ++layer)
      if (vehicle.zoom[layer])
        bits |= ZoomBit[layer];
    out.U8(bits);
    for (const auto &position : vehicle.zoomFilePos)
      for (const std::int8_t index : position)
        out.U8(std::uint8_t(index));
    for (const auto &span : vehicle.zoom)
      if (span) {
        WriteU64(out, span->offset);
        WriteU64(out, span->size);
      }
  }
  return out.Take();
}

ManifestRead ParseManifest(QByteArrayView bytes) {
  ManifestRead read;
  const auto damaged = [&read](ByteReader &in) {
    if (!in.Failed())
      in.Fail();
    read.refusal = {CopyProblem::Damaged, in.FailedAt(), {}, FileProblem::None};
    return read;
  };
  ByteReader in(bytes);
  if (in.Take(SignatureSize) != QByteArrayView(Signature, SignatureSize)) {
    read.refusal.problem = CopyProblem::Foreign;
    return read;
  }
  const std::uint16_t version = in.U16();
  if (in.Failed())
    return damaged(in);
  // A newer version may describe what this one would restore wrongly.
  if (version > RecoveryManifestVersion) {
    read.refusal.problem = CopyProblem::NewerVersion;
    return read;
  }
  RecoveryManifest &m = read.manifest;
  m.generation = in.U32();
  m.copyTime = ReadU64(in);
  m.named = in.U8() != 0;
  m.fileName = ReadString(in, MaxNameUnits);
  m.disk.exists = in.U8() != 0;
  m.disk.size = ReadU64(in);
  m.disk.modified = ReadU64(in);
  m.infoText = ReadString(in, MaxInfoUnits);
  for (QStringList &list : m.zoomFileLists) {
    const std::uint32_t count = ReadCount(in, MinStringBytes);
    for (std::uint32_t k = 0; k < count && in.Ok(); ++k)
      list << ReadString(in, MaxNameUnits);
  }
  m.document = ReadFile(in);
  for (CopyFile &file : m.zoom)
    file = ReadFile(in);
  const std::uint32_t vehicles = ReadCount(in, MinVehicleBytes);
  if (in.Failed())
    return damaged(in);
  m.vehicles.reserve(vehicles);
  // Where the next record of each layer starts: right after the one before.
  std::array<qint64, ZoomLayerCount> next{};
  for (std::uint32_t k = 0; k < vehicles && in.Ok(); ++k) {
    ManifestVehicle vehicle;
    const qsizetype bitsAt = in.Pos();
    const std::uint8_t bits = in.U8();
    if (in.Ok() && (bits & ~std::uint8_t(ZoomBit[0] | ZoomBit[1])))
      in.FailAt(bitsAt);
    for (auto &position : vehicle.zoomFilePos)
      for (std::int8_t &index : position)
        index = in.I8();
    for (int layer = 0; layer < ZoomLayerCount; ++layer) {
      if (!(bits & ZoomBit[layer]))
        continue;
      const qsizetype spanAt = in.Pos();
      const RecordSpan span{ReadU64(in), ReadU64(in)};
      if (in.Ok() && (span.offset != next[layer] || span.size <= 0 ||
                      span.size > m.zoom[layer].size - span.offset))
        in.FailAt(spanAt);
      next[layer] = span.offset + span.size;
      vehicle.zoom[layer] = span;
    }
    m.vehicles.push_back(vehicle);
  }
  if (in.Failed())
    return damaged(in);
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (next[layer] != m.zoom[layer].size) {
      in.Fail();
      return damaged(in);
    }
  // Bytes after the last vehicle are no part of what this version wrote.
  if (!in.AtEnd())
    return damaged(in);
  return read;
}

} // namespace kwy
