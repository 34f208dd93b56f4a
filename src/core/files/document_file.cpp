#include "core/files/document_file.h"

#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"
#include "core/files/file_caps.h"
#include "core/files/zoom_file.h"
#include "core/platform/memory.h"
#include "core/platform/regular_file.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kwy {

namespace {

constexpr char EndOfText = 0x1A;
constexpr char Signature[] = "\x46\x5A\xC7\x38";
constexpr int SignatureSize = 4;
constexpr std::uint8_t WrittenVersion = 83;
constexpr std::uint8_t FirstUtf16Version = 80;
constexpr std::uint8_t FirstExtensionVersion = 85;
constexpr std::uint16_t FirstFleetTag = 4000;
constexpr std::uint32_t CategoryBits = 0x8000;
constexpr qsizetype MaxInfoTextBytes = 2047;

// The extended run form needs A >= 901 and B >= 5; older files count as
// A = 901, B = 3.
constexpr std::uint16_t ExtendedMinA = 901;
constexpr std::uint16_t ExtendedMinB = 5;
constexpr std::uint16_t DefaultA = 901;
constexpr std::uint16_t DefaultB = 3;

// Steam entries a record leaves unused read as 1.
constexpr std::int16_t UnusedSteam = 1;

struct VersionRules {
  bool utf16;
  bool extensionWords;
};

QString ReadString(ByteReader &in, const VersionRules &rules, int keep) {
  return rules.utf16 ? in.String16(keep) : in.String8(keep, CodePage::Ansi);
}

// Bytes the smallest vehicle takes in a block: five empty strings and a
// record without steam values or graphics.
std::uint64_t MinVehicleBytes(const VersionRules &rules) {
  const std::uint64_t strings = InfoCount * (rules.utf16 ? 2 : 1);
  const std::uint64_t record = 1 + 4 * 2 + 4 + (rules.extensionWords ? 4 : 0) + 1;
  return strings + record;
}

// Reads one vehicle record; false when it ends early or its sizes do not fit.
bool ReadVehicle(ByteReader &in, const VersionRules &rules, TVehicle &v) {
  ReadVehicleHead(in, v);
  std::uint16_t a = DefaultA;
  std::uint16_t b = DefaultB;
  if (rules.extensionWords) {
    a = in.U16();
    b = in.U16();
  }
  // A record may claim more than three points; all its values are read and
  // the first three points kept.
  const int count = in.U8();
  v.SteamCount = std::uint8_t(std::min(count, MaxSteamPoints));
  v.Steam.fill(UnusedSteam);
  for (int k = 0; k < 3 * count; ++k) {
    const std::int16_t value = in.I16();
    if (k < int(v.Steam.size()))
      v.Steam[std::size_t(k)] = value;
  }
  if (in.Failed())
    return false;
  if (!(v.Flags[LayerNormal] & FlagRunCoded))
    return StoreByteGraphics(in, v, LayerNormal);
  const bool extended = a >= ExtendedMinA && b >= ExtendedMinB;
  return StoreRunGraphics(in, v, LayerNormal, extended ? RunReading::Extended : RunReading::Plain);
}

// The status of a refusal at the reader's failure, or at its position when
// the failing check was the caller's own.
FileStatus DamagedAt(ByteReader &in) {
  if (!in.Failed())
    in.Fail();
  return {FileProblem::Damaged, in.FailedAt()};
}

// The memory the machine has left, asked of the system once for a whole
// file: asking takes longer than reading a small fleet block, and a file
// holds up to a million of them.
class AvailableOnce {
public:
  bool Holds(std::uint64_t bytes) {
    if (!available_)
      available_ = AvailableMemory();
    return bytes <= *available_;
  }

private:
  std::optional<std::uint64_t> available_;
};

// Reads the block at the reader's position, whose tag has been read. `r`
// counts the vehicles of the whole file.
FileStatus ReadFleetBlock(ByteReader &in, const VersionRules &rules, int &r, TFleet &fleet,
                          AvailableOnce &memory) {
  const qsizetype countAt = in.Pos();
  const std::uint16_t n = in.U16();
  in.Skip(4); // category bits
  in.Skip(4); // string units
  fleet.Name = ReadString(in, rules, MaxFleetNameLength);
  if (in.Failed())
    return DamagedAt(in);
  if (!in.CanHold(n, MinVehicleBytes(rules))) {
    in.FailAt(countAt);
    return DamagedAt(in);
  }
  if (!memory.Holds(n * LayerMemoryBytes(LayerNormal)))
    return {FileProblem::OutOfMemory};
  std::vector<std::array<QString, InfoCount>> infos(n);
  for (auto &info : infos)
    for (QString &text : info)
      text = ReadString(in, rules, MaxInfoLength);
  if (in.Failed())
    return DamagedAt(in);
  fleet.Vehicles.reserve(n);
  for (int i = 0; i < n; ++i) {
    auto vehicle = std::make_unique<TVehicle>();
    vehicle->Info = std::move(infos[std::size_t(i)]);
    // Sizes that do not fit the buffers blame the record that holds them.
    const qsizetype recordAt = in.Pos();
    if (!ReadVehicle(in, rules, *vehicle)) {
      if (!in.Failed())
        in.FailAt(recordAt);
      return DamagedAt(in);
    }
    vehicle->ZoomFilePos[0] = vehicle->ZoomFilePos[1] = {std::int8_t(r), std::int8_t(i)};
    ++r;
    fleet.Vehicles.push_back(std::move(vehicle));
  }
  return {};
}

// Whether the bytes from `start` to `end` share any with one of `blocks`,
// ranges that share none among themselves.
bool Overlaps(const std::map<qsizetype, qsizetype> &blocks, qsizetype start, qsizetype end) {
  const auto after = blocks.upper_bound(start);
  if (after != blocks.end() && after->first < end)
    return true;
  return after != blocks.begin() && std::prev(after)->second > start;
}

FileStatus ParseInto(ByteReader &in, TDocument &doc) {
  const QByteArrayView text = in.TakeUntil(EndOfText);
  doc.InfoText = FromAnsi(text.first(std::min(text.size(), MaxInfoTextBytes)));
  if (in.Take(SignatureSize) != QByteArrayView(Signature, SignatureSize))
    return {FileProblem::WrongSignature};
  const std::uint8_t version = in.U8();
  const VersionRules rules{version >= FirstUtf16Version, version >= FirstExtensionVersion};

  // Byte ranges of the blocks read so far, start to end, by start. Blocks of
  // a well-formed file never share bytes; a table that lists one block many
  // times would multiply a small file into a vast document, so overlapping
  // blocks refuse the file. The ranges kept never overlap, so a new one need
  // only be held against its neighbours: a file of a million fleets is
  // checked in n log n steps.
  std::map<qsizetype, qsizetype> blocks;
  AvailableOnce memory;
  int r = 0;
  for (;;) {
    const std::uint16_t tag = in.U16();
    if (in.Failed())
      return DamagedAt(in);
    if (tag == 0)
      return {};
    const qsizetype offsetAt = in.Pos();
    const std::uint32_t offset = in.U32();
    const qsizetype back = in.Pos();
    if (!in.Failed() && offset > std::uint64_t(in.Remaining()))
      in.FailAt(offsetAt);
    if (in.Failed())
      return DamagedAt(in);
    const qsizetype start = back + qsizetype(offset);
    in.Seek(start);
    if (in.U16() == tag) {
      auto fleet = std::make_unique<TFleet>();
      if (const FileStatus status = ReadFleetBlock(in, rules, r, *fleet, memory); !status)
        return status;
      const qsizetype end = in.Pos();
      if (Overlaps(blocks, start, end)) {
        in.FailAt(start);
        return DamagedAt(in);
      }
      blocks.emplace(start, end);
      doc.Fleets.push_back(std::move(fleet));
    }
    if (in.Failed())
      return DamagedAt(in);
    in.Seek(back);
  }
}

// The memory a vehicle read from a document takes once its normal layer is
// made.
constexpr std::uint64_t VehicleMemoryBytes = LayerMemoryBytes(LayerNormal) + sizeof(TVehicle);

// The vehicles the blocks of the fleet table at the reader's position claim:
// each block once, and only as many as its bytes can hold (the reader
// refuses a block that claims more, and blocks that share bytes).
std::uint64_t ClaimedVehicles(ByteReader in, const VersionRules &rules) {
  std::set<qsizetype> starts;
  std::uint64_t vehicles = 0;
  for (;;) {
    const std::uint16_t tag = in.U16();
    const std::uint32_t offset = in.U32();
    if (in.Failed() || tag == 0 || offset > std::uint64_t(in.Remaining()))
      return vehicles;
    const qsizetype start = in.Pos() + qsizetype(offset);
    ByteReader block = in;
    block.Seek(start);
    if (block.U16() != tag || !starts.insert(start).second)
      continue;
    const std::uint16_t n = block.U16();
    if (block.Ok() && block.CanHold(n, MinVehicleBytes(rules)))
      vehicles += n;
  }
}

FileStatus ParseOrEmpty(ByteReader &in, TDocument &doc) {
  const FileStatus status = ParseInto(in, doc);
  if (!status)
    EmptyDocument(doc);
  return status;
}

void WriteFleetBlock(ByteWriter &out, const TFleet &fleet, std::uint16_t tag) {
  out.U16(tag);
  out.U16(std::uint16_t(fleet.Vehicles.size()));
  out.U32(CategoryBits);
  const qsizetype unitsField = out.Pos();
  out.U32(0);
  out.String16(fleet.Name);
  for (const auto &vehicle : fleet.Vehicles)
    for (const QString &text : vehicle->Info)
      out.String16(text);
  out.PatchU32(unitsField, std::uint32_t((out.Pos() - unitsField - 4) / 2));

  for (std::size_t i = 0; i < fleet.Vehicles.size(); ++i) {
    const TVehicle &v = *fleet.Vehicles[i];
    out.U8(std::uint8_t(i));
    out.U16(v.Length);
    out.U16(v.SideHeight[LayerNormal]);
    out.U16(v.Width[LayerNormal]);
    out.U16(v.FrontHeight[LayerNormal]);
    out.U32(v.Flags[LayerNormal] | FlagRunCoded);
    const int count = std::min<int>(v.SteamCount, MaxSteamPoints);
    out.U8(std::uint8_t(count));
    for (int k = 0; k < 3 * count; ++k)
      out.I16(v.Steam[std::size_t(k)]);
    WriteRunGraphics(out, v, LayerNormal);
  }
}

} // namespace

void EmptyDocument(TDocument &doc) {
  doc.Fleets.clear();
  doc.InfoText.clear();
  for (PathSet &list : doc.ZoomFileLists)
    list.Clear();
}

void ReadVehicleHead(ByteReader &in, TVehicle &v) {
  v.Number = in.U8();
  v.Length = in.U16();
  v.SideHeight[LayerNormal] = in.U16();
  v.Width[LayerNormal] = in.U16();
  v.FrontHeight[LayerNormal] = in.U16();
  v.Flags[LayerNormal] = in.U32();
}

FileStatus ParseDocument(QByteArrayView data, TDocument &doc) {
  ByteReader in(data);
  return ParseOrEmpty(in, doc);
}

std::uint64_t DocumentMemoryBytes(QByteArrayView data) {
  ByteReader in(data);
  in.TakeUntil(EndOfText);
  if (in.Take(SignatureSize) != QByteArrayView(Signature, SignatureSize))
    return 0;
  const std::uint8_t version = in.U8();
  const VersionRules rules{version >= FirstUtf16Version, version >= FirstExtensionVersion};
  return ClaimedVehicles(in, rules) * VehicleMemoryBytes;
}

FileStatus ParseDocumentWithinLimits(const QByteArray &data, TDocument &doc) {
  if (std::uint64_t(data.size()) > MaxDocumentFileBytes)
    return {FileProblem::TooLarge};
  if (!WithinMemoryBudget(DocumentMemoryBytes(data)))
    return {FileProblem::OutOfMemory};
  // The vehicles keep their graphics in the bytes read, shared.
  ByteReader in(data);
  return ParseOrEmpty(in, doc);
}

QByteArray DocumentBytes(const TDocument &doc) {
  ByteWriter out;
  // A 0x1A inside the text would end it early for every reader.
  QByteArray text = ToAnsi(doc.InfoText);
  text.removeIf([](char c) { return c == EndOfText; });
  out.Bytes(text);
  out.U8(EndOfText);
  out.Bytes(QByteArrayView(Signature, SignatureSize));
  out.U8(WrittenVersion);

  const qsizetype table = out.Pos();
  const std::size_t fleets = doc.Fleets.size();
  for (std::size_t i = 0; i < fleets + 1; ++i)
    out.Bytes(QByteArray(i < fleets ? 6 : 2, '\0')); // entries, then the table end 0
  for (std::size_t i = 0; i < fleets; ++i) {
    const auto tag = std::uint16_t(FirstFleetTag + i);
    const qsizetype entry = table + 6 * qsizetype(i);
    out.PatchU16(entry, tag);
    out.PatchU32(entry + 2, std::uint32_t(out.Pos() - (entry + 6)));
    WriteFleetBlock(out, *doc.Fleets[i], tag);
  }
  return out.Take();
}

FileOutcome ReadDocumentFiles(TDocument &doc, const FolderFiles &folder,
                              const ZoomFileChoice &choose) {
  const auto refused = [&](FileStatus status) {
    EmptyDocument(doc);
    return FileOutcome{false, {doc.FileName}, status, {}};
  };
  FileOutcome outcome;
  // A document whose layers the budget or the machine cannot hold is refused
  // before they are made: the vehicles from the counts of the fleet table,
  // the zoom layers from the files found. Should memory run out all the
  // same, what was made is given back.
  try {
    const FileBytes file = ReadRegularFile(doc.FileName, qint64(MaxDocumentFileBytes));
    if (file.problem != FileProblem::None)
      return refused({file.problem});
    if (const FileStatus status = ParseDocumentWithinLimits(file.bytes, doc); !status)
      return refused(status);
    const std::uint64_t vehicleBytes = DocumentMemoryBytes(file.bytes);
    ZoomFilesToLoad zoomFiles = FindZoomFilesToLoad(doc, folder);
    if (choose)
      choose(doc, zoomFiles);
    if (vehicleBytes + zoomFiles.bytes > MemoryBudget() || !MemoryAvailable(zoomFiles.bytes))
      return refused({FileProblem::OutOfMemory});
    outcome.unreadableZoomFiles = LoadZoomFiles(doc, zoomFiles, LayerZoom2);
    for (UnreadZoomFile &unread : LoadZoomFiles(doc, zoomFiles, LayerZoom4))
      outcome.unreadableZoomFiles.push_back(std::move(unread));
  } catch (const std::bad_alloc &) {
    return refused({FileProblem::OutOfMemory});
  }
  doc.Named = true;
  return outcome;
}

} // namespace kwy
