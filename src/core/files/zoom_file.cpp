#include "core/files/zoom_file.h"

#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"
#include "core/files/file_caps.h"
#include "core/io/folder_files.h"
#include "core/model/program_info.h"
#include "core/platform/memory.h"
#include "core/platform/regular_file.h"

#include <QFileInfo>

namespace kwy {

namespace {

constexpr char EndOfText = 0x1A;
constexpr std::uint8_t FormCurrent = 0x85;
constexpr std::uint8_t FormOld = 0x83;
constexpr std::uint16_t SizeMarker = 0xFFFE;

bool IsZoomLayer(int layer) { return layer == LayerZoom4 || layer == LayerZoom2; }

char ScaleDigit(int layer) { return char('0' + LayerScale(layer)); }

QByteArray Signature(int layer) { return QByteArray("FZG") + ScaleDigit(layer) + char(0x03); }

// Where the file name of a path starts.
qsizetype NameStart(const QString &path) {
  return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

// The document's folder, listed once: the zoom files of its vehicles are
// looked up there by name.
FolderFiles DocumentFolder(const QString &documentPath) {
  return FolderFiles(QFileInfo(documentPath).absolutePath());
}

// FindZoomFile with the folder's names listed.
QString FindListedZoomFile(const FolderFiles &folder, const QString &base, int layer) {
  if (base.isEmpty())
    return {};
  const QString name = base.mid(NameStart(base));
  for (const QString &extension : ZoomExtensions(layer))
    if (folder.Contains(name + extension))
      return base + extension;
  // A folder, a pipe or a device under the name cannot be read, and the
  // load says so, as of a zoom file that cannot be read.
  for (const QString &extension : ZoomExtensions(layer))
    if (folder.ContainsOther(name + extension))
      return base + extension;
  return {};
}

// Whether a zoom record's reader asks for the layer's memory itself: not when
// its caller has asked for all the layers it reads at once.
enum class MemoryCheck { PerLayer, Done };

// `storedLength`, when given, takes the length the record stores once it is read.
ZoomReadResult ReadRecord(ByteReader &in, TVehicle &vehicle, int layer, MemoryCheck check,
                          int *storedLength = nullptr) {
  if (!IsZoomLayer(layer))
    return ZoomReadResult::WrongSignature;
  in.TakeUntil(EndOfText);
  const QByteArrayView signature = in.Take(5);
  if (in.Failed() || signature != Signature(layer))
    return ZoomReadResult::WrongSignature;

  const std::uint8_t form = in.U8();
  if (form == FormOld) {
    in.Skip(1);
  } else {
    in.Skip(2);
    const std::uint32_t flags = in.U32();
    if (in.Ok())
      vehicle.Flags[layer] = flags;
  }
  const std::uint16_t length = in.U16();
  if (in.Failed())
    return ZoomReadResult::WrongSignature;
  if (storedLength)
    *storedLength = length;
  if (length != vehicle.Length * LayerScale(layer))
    return ZoomReadResult::WrongLength;
  // Refused like a damaged record when the machine cannot hold the layer.
  if (check == MemoryCheck::PerLayer && !vehicle.ZoomPresent[layer] &&
      !MemoryAvailable(LayerMemoryBytes(layer)))
    return ZoomReadResult::WrongSignature;

  vehicle.CreateLayer(layer);
  vehicle.SideHeight[layer] = in.U16();
  vehicle.Width[layer] = in.U16();
  vehicle.FrontHeight[layer] = in.U16();
  if (form == FormOld) {
    vehicle.Flags[layer] = in.U16();
    vehicle.ZoomText[layer] = in.String8(MaxInfoLength, CodePage::Ansi);
  } else {
    in.Skip(2);
    vehicle.ZoomText[layer] = in.String16(MaxInfoLength);
  }
  const bool read = in.Ok() && (vehicle.Flags[layer] & FlagRunCoded
                                    ? StoreRunGraphics(in, vehicle, layer, RunReading::Plain)
                                    : StoreByteGraphics(in, vehicle, layer));
  if (!read) {
    vehicle.FreeLayer(layer);
    return ZoomReadResult::WrongSignature;
  }
  return ZoomReadResult::Read;
}

ZoomReadResult ReadFile(TVehicle &vehicle, const QString &path, int layer, MemoryCheck check,
                        int *storedLength = nullptr) {
  if (IsZoomLayer(layer) && vehicle.ZoomPresent[layer])
    return ZoomReadResult::AlreadyPresent;
  if (!IsZoomLayer(layer))
    return ZoomReadResult::WrongSignature;
  // A pipe, a device or a file larger than any zoom file is refused unread.
  const FileBytes file = ReadRegularFile(path, qint64(MaxZoomFileBytes(layer)));
  if (file.problem != FileProblem::None)
    return ZoomReadResult::CannotOpen;
  // The layer keeps its graphics in the bytes read, shared.
  ByteReader in(file.bytes);
  return ReadRecord(in, vehicle, layer, check, storedLength);
}

} // namespace

QString FindZoomFile(const QString &base, int layer) {
  if (base.isEmpty())
    return {};
  for (const QString &extension : ZoomExtensions(layer))
    if (QFileInfo(base + extension).isFile())
      return base + extension;
  return {};
}

ZoomReadResult ReadZoomFile(TVehicle &vehicle, const QString &path, int layer) {
  return ReadFile(vehicle, path, layer, MemoryCheck::PerLayer);
}

ZoomReadResult ReadZoomRecord(ByteReader &in, TVehicle &vehicle, int layer) {
  return ReadRecord(in, vehicle, layer, MemoryCheck::PerLayer);
}

void WriteZoomRecord(ByteWriter &out, const TVehicle &vehicle, int layer) {
  const QString header = QStringLiteral("Zoom") + QChar(ScaleDigit(layer)) +
                         QStringLiteral(" Graphics file created with ZODUDIV") +
                         QLatin1String(ProgramTitle);
  out.Bytes(EncodeCodePage(header, CodePage::Ansi));
  out.U8(EndOfText);
  out.Bytes(Signature(layer));
  out.U8(FormCurrent);
  out.U16(0);
  out.U32(vehicle.Flags[layer] | FlagRunCoded);
  out.U16(std::uint16_t(vehicle.Length * LayerScale(layer)));
  out.U16(vehicle.SideHeight[layer]);
  out.U16(vehicle.Width[layer]);
  out.U16(vehicle.FrontHeight[layer]);
  out.U16(SizeMarker);
  out.String16(vehicle.ZoomText[layer]);
  WriteRunGraphics(out, vehicle, layer);
}

ZoomFilesToLoad FindZoomFilesToLoad(const TDocument &doc, const FolderFiles &folder) {
  ZoomFilesToLoad found;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      const QString base =
          ZoomBaseName(doc.FileName, int(f), ZoomFileNumber(i, vehicles[i]->Number));
      for (const int layer : {LayerZoom2, LayerZoom4}) {
        QString path = FindListedZoomFile(folder, base, layer);
        if (!path.isEmpty())
          found.bytes += LayerMemoryBytes(layer);
        found.paths[layer].push_back(std::move(path));
      }
    }
  }
  return found;
}

std::vector<UnreadZoomFile> LoadZoomFiles(TDocument &doc, const ZoomFilesToLoad &found, int layer) {
  std::vector<UnreadZoomFile> unread;
  PathSet &known = doc.ZoomFileLists[layer];
  known.Clear();
  std::size_t k = 0;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      TVehicle &vehicle = *vehicles[i];
      const QString &path = found.paths[layer][k++];
      if (path.isEmpty())
        continue;
      // FindZoomFilesToLoad's caller asked for the memory of every layer.
      int storedLength = 0;
      const ZoomReadResult result =
          ReadFile(vehicle, path, layer, MemoryCheck::Done, &storedLength);
      if (result == ZoomReadResult::WrongLength) {
        unread.push_back({path, result, storedLength, vehicle.Length * LayerScale(layer)});
        continue;
      }
      if (result != ZoomReadResult::Read) {
        unread.push_back({path, result});
        continue;
      }
      vehicle.ZoomFilePos[layer] = {std::int8_t(f), std::int8_t(ZoomFileNumber(i, vehicle.Number))};
      known.Insert(path);
    }
  }
  return unread;
}

FolderFiles ListDocumentFolder(const TDocument &doc) { return DocumentFolder(doc.FileName); }

} // namespace kwy
