#include "core/save/zoom_save.h"

#include "core/files/zoom_file.h"
#include "core/files/zoom_file_name.h"
#include "core/io/byte_writer.h"
#include "core/platform/letter_case_rename.h"
#include "core/platform/path_compare.h"
#include "core/save/temporary_names.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace kwy {

namespace {

// Below this a zoom file's number is its vehicle's position in the fleet
// (ZoomFileNumber); from it on the number tells no position alone.
constexpr int PositionNumbers = 256;

bool IsZoomLayer(int layer) { return layer == LayerZoom4 || layer == LayerZoom2; }

// Where the file name of a path starts.
qsizetype NameStart(const QString &path) {
  return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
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
  for (const QString &extension : ZoomExtensions(layer)) {
    const QString name = ZoomFileSpelling(folder, base.mid(NameStart(base)) + extension);
    if (name.isEmpty())
      continue;
    const QString path = base.left(NameStart(base)) + name;
    if (planned.Contains(path) || !QFileInfo(path).isFile())
      continue;
    if (!WouldBeRead(vehicle, path, layer))
      return;
    planned << path;
    save.removals.push_back({path, layer, ZoomRemovalKind::Reported});
  }
}

// The files of `folder` that are the used zoom file `path` in another
// spelling of its name: the same file, where the file system ignores letter
// case. Where it does not, a file in other spelling is another file, which
// goes as any other does.
QStringList OtherSpellings(const FolderFiles &folder, const QString &path) {
  QStringList same;
  const QString name = path.mid(NameStart(path));
  for (const QString &spelling : folder.Spellings(name))
    if (spelling != name && SameFile(SiblingPath(path, spelling), path))
      same << SiblingPath(path, spelling);
  return same;
}

} // namespace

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

void StageZoomFiles(TDocument &doc, const FolderFiles &folder, int layer, ReadOnlyFiles readOnly,
                    ZoomSave &save) {
  const PathSet &known = doc.ZoomFileLists[layer];
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
      TVehicle &vehicle = *vehicles[v];
      if (!vehicle.ZoomPresent[layer])
        continue;
      const QString path = ZoomFilePath(doc.FileName, {int(f), int(v), layer});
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
  // What is used under another spelling of its name is kept, respelled.
  PathSet respelled;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f) {
    const auto &vehicles = doc.Fleets[f]->Vehicles;
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
      if (!vehicles[v]->ZoomPresent[layer])
        continue;
      const QString path = ZoomFilePath(doc.FileName, {int(f), int(v), layer});
      used.Insert(path);
      for (const QString &spelling : OtherSpellings(folder, path)) {
        respelled << spelling;
        save.respellings.push_back({spelling, path});
      }
    }
  }
  // Files of deleted or moved vehicles, of layers switched off, of the
  // older extension and in other letter case. Only this document's own files
  // are ever deleted.
  PathSet planned;
  for (const QString &path : doc.ZoomFileLists[layer]) {
    if (used.Contains(path))
      continue;
    const std::optional<ZoomFileKey> key = ZoomFileOf(path, doc.FileName, folder);
    const bool own = key && key->layer == layer && !respelled.Contains(path);
    if (own)
      planned << path;
    save.removals.push_back({path, layer, own ? ZoomRemovalKind::Quiet : ZoomRemovalKind::Forget});
  }
  // A Save As (or the first save of an untitled document) over another
  // document takes that document's place: its zoom files at positions the
  // new one has no vehicle for would be left beside it, claimed by nothing.
  if (!doc.Named) {
    const QString folderPath = QFileInfo(doc.FileName).absolutePath();
    for (const QString &name : folder.Names()) {
      const QString path = QDir(folderPath).filePath(name);
      const std::optional<ZoomFileKey> key = ZoomFileOf(path, doc.FileName, folder);
      if (!key || key->layer != layer || used.Contains(path) || planned.Contains(path))
        continue;
      const bool noFleet = std::size_t(key->fleet) >= doc.Fleets.size();
      const bool noVehicle =
          !noFleet && key->vehicle < PositionNumbers &&
          std::size_t(key->vehicle) >= doc.Fleets[std::size_t(key->fleet)]->Vehicles.size();
      if (key->fleet >= 0 && (noFleet || noVehicle)) {
        planned << path;
        save.removals.push_back({path, layer, ZoomRemovalKind::Quiet});
      }
    }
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

void RespellZoomFiles(const ZoomSave &save) {
  for (const ZoomRespelling &respelling : save.respellings)
    RenameLetterCase(respelling.from, respelling.to);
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
