#include "core/files/zoom_file.h"

#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"
#include "core/files/file_caps.h"
#include "core/io/folder_files.h"
#include "core/model/program_info.h"
#include "core/platform/file_replace.h"
#include "core/platform/memory.h"
#include "core/platform/path_compare.h"
#include "core/platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kwy {

namespace {

constexpr char EndOfText = 0x1A;
constexpr std::uint8_t FormCurrent = 0x85;
constexpr std::uint8_t FormOld = 0x83;
constexpr std::uint16_t SizeMarker = 0xFFFE;
constexpr char OldZoom2Extension[] = ".fzz";

bool IsZoomLayer(int layer) { return layer == LayerZoom4 || layer == LayerZoom2; }

char ScaleDigit(int layer) { return char('0' + LayerScale(layer)); }

QByteArray Signature(int layer) { return QByteArray("FZG") + ScaleDigit(layer) + char(0x03); }

// Where the file name of a path starts.
qsizetype NameStart(const QString &path) {
  return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

// The document path up to its file name's extension.
QString WithoutExtension(const QString &path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot >= NameStart(path) ? path.left(dot) : path;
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
  if (folder.Contains(name + ZoomExtension(layer)))
    return base + ZoomExtension(layer);
  if (layer == LayerZoom2 && folder.Contains(name + QLatin1String(OldZoom2Extension)))
    return base + QLatin1String(OldZoom2Extension);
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

// The number a vehicle's zoom files are found under when the document is
// loaded: the number its record stores. That takes 8 bits, and the writer
// stores the position in them; from position 256 on the upper bits come from
// the position, so that every vehicle finds the files it was saved with.
int FileNumber(std::size_t position, int storedNumber) {
  return int(position & ~std::size_t(0xFF)) | (storedNumber & 0xFF);
}

// Whether loading the document again would read the zoom file at `path`
// into the absent layer of `vehicle`: the reader looks at nothing of the
// vehicle but its length, so a vehicle of that length tries it.
bool WouldBeRead(const TVehicle &vehicle, const QString &path, int layer) {
  TVehicle trial;
  trial.Length = vehicle.Length;
  return ReadZoomFile(trial, path, layer) == ZoomReadResult::Read;
}

// Plans what goes under the name of a position whose vehicle has no layer
// `layer`: a file there that loading would read into the vehicle (left by a
// vehicle stored under another number, or by another program), and then the
// file of the older extension it hid, judged the same way. A file the
// vehicle cannot read changes nothing and stays. A file already planned to go
// is passed over.
void PlanPositionClearing(const FolderFiles &folder, const QString &base, const TVehicle &vehicle,
                          int layer, PathSet &planned, ZoomSave &save) {
  QStringList candidates{base + ZoomExtension(layer)};
  if (layer == LayerZoom2)
    candidates << base + QLatin1String(OldZoom2Extension);
  for (const QString &path : candidates) {
    if (planned.Contains(path) || !folder.Contains(path.mid(NameStart(path))) ||
        !QFileInfo(path).isFile())
      continue;
    if (!WouldBeRead(vehicle, path, layer))
      return;
    planned << path;
    save.removals.push_back({path, layer, ZoomRemovalKind::Reported});
  }
}

} // namespace

QString ZoomBaseName(const QString &documentPath, int fleet, int vehicle) {
  if (fleet == -1 || vehicle == -1)
    return {};
  return QStringLiteral("%1-%2-%3")
      .arg(WithoutExtension(documentPath))
      .arg(fleet, 2, 10, QChar(u'0'))
      .arg(vehicle, 2, 10, QChar(u'0'));
}

QString ZoomExtension(int layer) { return QStringLiteral(".fz") + QChar(ScaleDigit(layer)); }

QString FindZoomFile(const QString &base, int layer) {
  if (base.isEmpty())
    return {};
  const QString path = base + ZoomExtension(layer);
  if (QFileInfo(path).isFile())
    return path;
  const QString older = base + QLatin1String(OldZoom2Extension);
  if (layer == LayerZoom2 && QFileInfo(older).isFile())
    return older;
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

QString ZoomTemporaryPath(const QString &zoomFilePath) {
  const QFileInfo info(zoomFilePath);
  return info.dir().filePath(u'~' + info.fileName() + QStringLiteral(".tmp"));
}

bool WriteZoomFile(TVehicle &vehicle, const QString &path, int layer, FolderFlush flush,
                   ReadOnlyFiles readOnly, FileProblem *problem) {
  if (!IsZoomLayer(layer) || !vehicle.ZoomPresent[layer]) {
    if (problem)
      *problem = FileProblem::SystemError;
    return false;
  }
  ByteWriter out;
  WriteZoomRecord(out, vehicle, layer);
  const ReplaceResult result = WriteReplacing(path, ZoomTemporaryPath, out.data(), readOnly, flush);
  if (problem)
    *problem = result.problem;
  if (result.outcome != ReplaceOutcome::Replaced)
    return false;
  vehicle.ZoomModified[layer] = false;
  return true;
}

ZoomFilesToLoad FindZoomFilesToLoad(const TDocument &doc, const FolderFiles &folder) {
  ZoomFilesToLoad found;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      const QString base = ZoomBaseName(doc.FileName, int(f), FileNumber(i, vehicles[i]->Number));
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
      vehicle.ZoomFilePos[layer] = {std::int8_t(f), std::int8_t(FileNumber(i, vehicle.Number))};
      known.Insert(path);
    }
  }
  return unread;
}

FolderFiles ListDocumentFolder(const TDocument &doc) { return DocumentFolder(doc.FileName); }

bool BelongsToDocument(const QString &path, const QString &documentPath, int layer) {
  QStringList extensions{ZoomExtension(layer)};
  if (layer == LayerZoom2)
    extensions << QLatin1String(OldZoom2Extension);
  for (const QString &extension : extensions) {
    if (!path.endsWith(extension, FileNameCase()))
      continue;
    const QString stem = path.left(path.size() - extension.size());
    static const QRegularExpression numbers(QStringLiteral("-[0-9]{2,}-[0-9]{2,}$"));
    const QRegularExpressionMatch match = numbers.match(stem);
    if (match.hasMatch() &&
        SamePath(stem.left(match.capturedStart()), WithoutExtension(documentPath)))
      return true;
  }
  return false;
}

void StageZoomFiles(TDocument &doc, const FolderFiles &folder, int layer, ReadOnlyFiles readOnly,
                    ZoomSave &save) {
  const PathSet &known = doc.ZoomFileLists[layer];
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
      TVehicle &vehicle = *vehicles[v];
      if (!vehicle.ZoomPresent[layer])
        continue;
      const QString path = ZoomBaseName(doc.FileName, int(f), int(v)) + ZoomExtension(layer);
      const std::array<std::int8_t, 2> here{std::int8_t(f), std::int8_t(v)};
      if (!vehicle.ZoomModified[layer] && known.Contains(path) &&
          folder.Contains(path.mid(NameStart(path))) && vehicle.ZoomFilePos[layer] == here)
        continue;
      ByteWriter out;
      WriteZoomRecord(out, vehicle, layer);
      StagedFile staged = StageReplacement(path, ZoomTemporaryPath, out.data(), readOnly);
      if (staged.result.outcome != ReplaceOutcome::Replaced) {
        vehicle.ZoomModified[layer] = true;
        if (save.failed.isEmpty())
          save.firstProblem = staged.result.problem;
        save.failed << path;
        continue;
      }
      save.staged.push_back({std::move(staged), &vehicle, layer, here});
    }
  }
}

void PlanZoomRemovals(const TDocument &doc, const FolderFiles &folder, int layer, ZoomSave &save) {
  PathSet used;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t v = 0; v < vehicles.size(); ++v)
      if (vehicles[v]->ZoomPresent[layer])
        used.Insert(ZoomBaseName(doc.FileName, int(f), int(v)) + ZoomExtension(layer));
  }
  // Files of deleted or moved vehicles, of layers switched off and of the
  // older extension. Only this document's own files are ever deleted.
  PathSet planned;
  for (const QString &path : doc.ZoomFileLists[layer]) {
    if (used.Contains(path))
      continue;
    const bool own = BelongsToDocument(path, doc.FileName, layer);
    if (own)
      planned << path;
    save.removals.push_back({path, layer, own ? ZoomRemovalKind::Quiet : ZoomRemovalKind::Forget});
  }
  // Loading finds a vehicle's files under its position, the number the
  // document file now stores: no position without the layer may keep a file
  // that loading would give it.
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t v = 0; v < vehicles.size(); ++v)
      if (!vehicles[v]->ZoomPresent[layer])
        PlanPositionClearing(folder, ZoomBaseName(doc.FileName, int(f), int(v)), *vehicles[v],
                             layer, planned, save);
  }
}

void RecordZoomFilesPlaced(TDocument &doc, const ZoomSave &save) {
  for (const StagedZoomFile &file : save.staged) {
    file.vehicle->ZoomModified[file.layer] = false;
    file.vehicle->ZoomFilePos[file.layer] = file.position;
    doc.ZoomFileLists[file.layer] << file.file.path;
  }
}

QStringList RecordZoomRemovals(TDocument &doc, const ZoomSave &save, const PathSet &kept) {
  QStringList reported;
  for (const ZoomRemoval &removal : save.removals) {
    if (removal.kind == ZoomRemovalKind::Forget || !kept.Contains(removal.path))
      doc.ZoomFileLists[removal.layer].Remove(removal.path);
    else if (removal.kind == ZoomRemovalKind::Reported)
      reported << removal.path;
  }
  return reported;
}

} // namespace kwy
