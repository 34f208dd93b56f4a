/*
 * Writes, checks, reads back and removes a recovery copy: a folder with a document file, one file
 * of zoom records per zoom layer and a manifest describing them. The manifest decides which files
 * count, so it is written last and removed first. Writing uses new file names for each generation
 * and deletes the older files only once the new manifest is in place. Reading compares each file
 * with its manifest entry, then pairs the document's vehicles with the manifest's by their order.
 * Refusals test false, so a negated refusal means that the copy was turned down.
 */
#include "core/recovery/recovery_copy.h"

#include "core/files/document_file.h"
#include "core/files/file_caps.h"
#include "core/files/zoom_file.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/platform/file_replace.h"
#include "core/platform/memory.h"
#include "core/platform/regular_file.h"
#include "core/save/temporary_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <new>

namespace kwy {

namespace {

const QString ManifestName = QStringLiteral("manifest");
// The largest manifest this program writes: the zoom file lists of a
// document at the editing limits take a small part of it.
constexpr qint64 MaxManifestBytes = 16 << 20;

// The names a copy writes, with the other names the writers take when one
// is taken (OtherTemporaryName): only those are ever removed.
const QRegularExpression &CopyFileNames() {
  // Matches document-12.kwy and document-12.1.kwy but not document.kwy, so a file of another name
  // in the folder survives the clean-up.
  static const QRegularExpression names(QStringLiteral(
      R"(^(manifest|~manifest(\.\d+)?\.tmp|document-\d+(\.\d+)?\.kwy|zoom-\d+(\.\d+)?\.fz[24])$)"));
  return names;
}

QString DocumentName(std::uint32_t generation) {
  return QStringLiteral("document-%1.kwy").arg(generation);
}

QString ZoomName(std::uint32_t generation, int layer) {
  return QStringLiteral("zoom-%1%2").arg(generation).arg(ZoomExtension(layer));
}

// The largest file of a layer's records the manifest's vehicles can make.
std::uint64_t ZoomCap(const RecoveryManifest &manifest, int layer) {
  // Counts the vehicles that have a record in this layer. With none the cap is 0, which suits the
  // empty file written for such a layer.
  std::uint64_t records = 0;
  for (const ManifestVehicle &vehicle : manifest.vehicles)
    if (vehicle.zoom[layer])
      ++records;
  return records * MaxZoomFileBytes(layer);
}

// Removes the files of copies in `folder` that are not in `keep`.
void RemoveCopyFiles(const QString &folder, const QSet<QString> &keep) {
  const QDir dir(folder);
  for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (!keep.contains(name) && CopyFileNames().match(name).hasMatch())
      RemoveFile(dir.filePath(name));
}

// The bytes of a file the manifest names, checked against it.
struct CheckedFile {
  QByteArray bytes;
  CopyRefusal refusal;
};
CheckedFile ReadCopyFile(const QString &folder, const CopyFile &file, std::uint64_t cap) {
  // A missing file means that the copy is not whole, so it counts as damage, while other read
  // failures are reported as unreadable with their own cause.
  FileBytes read = ReadRegularFile(QDir(folder).filePath(file.name), qint64(cap));
  if (read.problem == FileProblem::NoSuchFile)
    return {{}, {CopyProblem::FileDamaged, -1, file.name, FileProblem::NoSuchFile}};
  if (read.problem != FileProblem::None)
    return {{}, {CopyProblem::Unreadable, -1, file.name, read.problem}};
  // The entry is computed again from the bytes read and must equal the manifest's in full.
  if (CopyFileOf(file.name, read.bytes) != file)
    return {{}, {CopyProblem::FileDamaged, -1, file.name, FileProblem::Damaged}};
  return {std::move(read.bytes), {}};
}

CopyRefusal FileDamaged(const QString &name) {
  return {CopyProblem::FileDamaged, -1, name, FileProblem::Damaged};
}

} // namespace

FileProblem MakePrivateFolder(const QString &folder) {
  // The folders that are missing, from the innermost out.
  QStringList missing;
  // Climbs to the nearest existing ancestor. If only /a exists and /a/b/c is wanted, the list
  // becomes /a/b, /a/b/c, the order in which they must be made. Reaching a root that does not
  // exist, such as an absent drive, ends the climb.
  for (QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath())); !info.exists();
       info = QFileInfo(info.absolutePath())) {
    if (info.isRoot())
      return FileProblem::NoSuchFile;
    missing.prepend(info.absoluteFilePath());
  }
  // The path exists but is not a folder. A folder that already exists keeps its permissions.
  if (missing.isEmpty() && !QFileInfo(folder).isDir())
    return FileProblem::SystemError;
  // A failed mkdir is accepted when the folder is there afterwards, as another process may have
  // made it in the meantime.
  for (const QString &path : missing)
    if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo(path).isDir())
      return FileProblem::SystemError;
  return FileProblem::None;
}

CopyWrite WriteRecoveryCopy(const QString &folder, const TDocument &doc, const CopyFacts &facts) {
  if (const FileProblem problem = MakePrivateFolder(folder); problem != FileProblem::None)
    return {problem, folder};
  const QDir dir(folder);
  RecoveryManifest m;
  m.generation = facts.generation;
  m.copyTime = facts.copyTime;
  m.named = doc.Named;
  m.fileName = doc.FileName;
  m.disk = facts.disk;
  m.infoText = doc.InfoText;
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    m.zoomFileLists[layer] = doc.ZoomFileLists[layer].Paths();

  // The names of this copy's files: the ones to delete when a later step fails, and the ones to
  // keep when all succeed.
  QSet<QString> written;
  CopyWrite failure;
  // Each file under a name no copy before used, so that the copy the
  // manifest names now stays whole until the new manifest replaces it.
  const auto writeNew = [&](const QString &name, QByteArrayView bytes, CopyFile &entry) {
    const NewFile made = WritePrivateFile(dir.filePath(name), bytes);
    if (made.problem != FileProblem::None) {
      failure = {made.problem, dir.filePath(name)};
      return false;
    }
    // The name comes from the path really written, which may differ from the one asked for when
    // that was taken. The manifest has to name the real file.
    entry = CopyFileOf(QFileInfo(made.path).fileName(), bytes);
    written << entry.name;
    return true;
  };
  const auto failed = [&] {
    for (const QString &name : written)
      RemoveFile(dir.filePath(name));
    return failure;
  };

  const QByteArray document = DocumentBytes(doc);
  // Nothing has been written yet, so there is nothing to take back.
  if (std::uint64_t(document.size()) > MaxDocumentFileBytes)
    return {FileProblem::TooLarge, dir.filePath(DocumentName(facts.generation))};
  if (!writeNew(DocumentName(facts.generation), document, m.document))
    return failed();
  // The records of a layer are laid end to end in one buffer, and each vehicle's entry notes its
  // span. Records of 100 and 80 bytes get offsets 0 and 100.
  std::array<ByteWriter, ZoomLayerCount> records;
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles) {
      ManifestVehicle entry;
      entry.zoomFilePos = vehicle->ZoomFilePos;
      for (int layer = 0; layer < ZoomLayerCount; ++layer) {
        if (!vehicle->ZoomPresent[layer])
          continue;
        ByteWriter &out = records[std::size_t(layer)];
        const qsizetype offset = out.Pos();
        WriteZoomRecord(out, *vehicle, layer);
        entry.zoom[layer] = RecordSpan{offset, out.Pos() - offset};
      }
      // Added even for a vehicle without zoom layers, because reading matches entries to vehicles
      // by position alone.
      m.vehicles.push_back(entry);
    }
  // A layer without records still gets its file, since checking and reading expect one for every
  // zoom layer.
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (!writeNew(ZoomName(facts.generation, layer), records[std::size_t(layer)].data(),
                  m.zoom[layer]))
      return failed();
  // The new names are on the disk before the manifest that names them.
  const QString manifestPath = dir.filePath(ManifestName);
  FlushFolder(manifestPath);
  // This replacement is the point where the new copy takes over. If it fails, the new files are
  // deleted and the earlier manifest's files have not been touched.
  const ReplaceResult replaced =
      WriteReplacing(manifestPath, TemporaryPath, ManifestBytes(m), ReadOnlyFiles::Refuse,
                     FolderFlush::Now, NewFileAccess::Private);
  if (replaced.outcome != ReplaceOutcome::Replaced) {
    failure = {replaced.problem, replaced.failedPath};
    return failed();
  }
  // The manifest's name also matches CopyFileNames, so it must be among the kept names or the
  // clean-up would delete it. It is added only now so that failed() cannot remove an earlier
  // manifest.
  written << ManifestName;
  RemoveCopyFiles(folder, written);
  return {};
}

// A folder without a manifest gets a refusal of its own, apart from a manifest that exists but
// cannot be read.
ManifestRead ReadRecoveryManifest(const QString &folder) {
  const FileBytes file = ReadRegularFile(QDir(folder).filePath(ManifestName), MaxManifestBytes);
  ManifestRead read;
  if (file.problem == FileProblem::NoSuchFile)
    read.refusal.problem = CopyProblem::NoManifest;
  else if (file.problem != FileProblem::None)
    read.refusal = {CopyProblem::Unreadable, -1, ManifestName, file.problem};
  else
    read = ParseManifest(file.bytes);
  return read;
}

// Compares the files with the manifest without parsing them, so a copy that passes here can still
// be refused by ReadRecoveryCopy.
CopyRefusal CheckRecoveryFiles(const QString &folder, const RecoveryManifest &manifest) {
  if (const CheckedFile document = ReadCopyFile(folder, manifest.document, MaxDocumentFileBytes);
      !document.refusal)
    return document.refusal;
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (const CheckedFile zoom =
            ReadCopyFile(folder, manifest.zoom[layer], ZoomCap(manifest, layer));
        !zoom.refusal)
      return zoom.refusal;
  return {};
}

CopyRead ReadRecoveryCopy(const QString &folder) {
  CopyRead read;
  ManifestRead manifest = ReadRecoveryManifest(folder);
  // Handed over before the refusal is tested, so the caller gets whatever the parse filled in. The
  // document is set only at the very end, after every check.
  read.manifest = std::move(manifest.manifest);
  if (!manifest.refusal) {
    read.refusal = manifest.refusal;
    return read;
  }
  const RecoveryManifest &m = read.manifest;
  try {
    const CheckedFile document = ReadCopyFile(folder, m.document, MaxDocumentFileBytes);
    if (!document.refusal) {
      read.refusal = document.refusal;
      return read;
    }
    auto doc = std::make_unique<TDocument>();
    if (const FileStatus status = ParseDocumentWithinLimits(document.bytes, *doc); !status) {
      // Running out of memory says nothing about the file, so it is kept apart from damage.
      read.refusal =
          status.problem == FileProblem::OutOfMemory
              ? CopyRefusal{CopyProblem::Unreadable, -1, m.document.name, FileProblem::OutOfMemory}
              : FileDamaged(m.document.name);
      return read;
    }
    std::array<QByteArray, ZoomLayerCount> records;
    for (int layer = 0; layer < ZoomLayerCount; ++layer) {
      CheckedFile zoom = ReadCopyFile(folder, m.zoom[layer], ZoomCap(m, layer));
      if (!zoom.refusal) {
        read.refusal = zoom.refusal;
        return read;
      }
      records[std::size_t(layer)] = std::move(zoom.bytes);
    }
    // The memory for the zoom layers is added up from the manifest and tested before any record is
    // decoded.
    std::uint64_t zoomBytes = 0;
    for (const ManifestVehicle &vehicle : m.vehicles)
      for (int layer = 0; layer < ZoomLayerCount; ++layer)
        if (vehicle.zoom[layer])
          zoomBytes += LayerMemoryBytes(layer);
    if (!WithinMemoryBudget(DocumentMemoryBytes(document.bytes) + zoomBytes)) {
      read.refusal = {CopyProblem::Unreadable, -1, m.document.name, FileProblem::OutOfMemory};
      return read;
    }
    std::size_t k = 0;
    for (const auto &fleet : doc->Fleets)
      for (const auto &vehicle : fleet->Vehicles) {
        // The manifest and the document file of one copy agree on the
        // vehicles; where they do not, the copy is not whole.
        if (k >= m.vehicles.size()) {
          read.refusal = FileDamaged(m.document.name);
          return read;
        }
        const ManifestVehicle &entry = m.vehicles[k++];
        // Zoom 2 first, as a load reads them.
        for (const int layer : {LayerZoom2, LayerZoom4}) {
          if (!entry.zoom[layer])
            continue;
          // The layer keeps its stored form in the file's bytes, shared.
          ByteReader in(records[std::size_t(layer)]);
          in.Seek(entry.zoom[layer]->offset);
          // The record must also end exactly where its span does: offset 100 and size 80 require
          // position 180. A shorter or longer record means that manifest and file disagree.
          if (ReadZoomRecord(in, *vehicle, layer) != ZoomReadResult::Read ||
              in.Pos() != entry.zoom[layer]->offset + entry.zoom[layer]->size) {
            read.refusal = FileDamaged(m.zoom[layer].name);
            return read;
          }
          // The restored pixels may differ from those in the zoom files on disk, so the layer is
          // marked for writing.
          vehicle->ZoomModified[layer] = true;
        }
        vehicle->ZoomFilePos = entry.zoomFilePos;
      }
    // Catches the opposite mismatch: with three entries and two vehicles, k stops at 2.
    if (k != m.vehicles.size()) {
      read.refusal = FileDamaged(m.document.name);
      return read;
    }
    doc->FileName = m.fileName;
    doc->Named = m.named;
    doc->InfoText = m.infoText;
    for (int layer = 0; layer < ZoomLayerCount; ++layer)
      for (const QString &path : m.zoomFileLists[layer])
        doc->ZoomFileLists[layer] << path;
    // The restored state exists only in the copy, so the document counts as unsaved.
    doc->Modified = true;
    read.document = std::move(doc);
  } catch (const std::bad_alloc &) {
    read.refusal = {CopyProblem::Unreadable, -1, m.document.name, FileProblem::OutOfMemory};
  }
  return read;
}

bool RemoveRecoveryCopy(const QString &folder) {
  // The manifest first: a removal cut short leaves no copy that is not whole.
  RemoveFile(QDir(folder).filePath(ManifestName));
  RemoveCopyFiles(folder, {});
  // A folder that is already gone counts as removed. One that still holds other files cannot be
  // deleted by rmdir, and the result is false.
  return QDir().rmdir(folder) || !QFileInfo::exists(folder);
}

} // namespace kwy
