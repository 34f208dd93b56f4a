/*
 * Stamps a document's files, later compares those stamps with fresh ones, and marks the zoom
 * layers that belong to changed files as modified.
 */
#include "core/files/disk_state.h"

#include "core/files/zoom_file.h"
#include "core/files/zoom_file_name.h"

#include <QFileInfo>

namespace kwy {

DiskState TakeDiskState(const TDocument &doc) {
  DiskState state;
  if (!doc.Named)
    return state;
  state.files.push_back({doc.FileName, StampOf(doc.FileName)});
  for (const PathSet &list : doc.ZoomFileLists)
    for (const QString &path : list)
      state.files.push_back({path, StampOf(path)});
  return state;
}

QStringList ChangedOnDisk(const DiskState &known) {
  QStringList changed;
  for (const DiskState::File &file : known.files) {
    const FileStamp now = StampOf(file.path);
    if (now.exists && now != file.stamp)
      changed << file.path;
  }
  return changed;
}

void KeepOwnVersion(TDocument &doc, const QStringList &paths) {
  // Returning here spares the folder listing when nothing changed.
  if (paths.isEmpty())
    return;
  const FolderFiles folder = ListDocumentFolder(doc);
  for (const QString &path : paths) {
    const std::optional<ZoomFileKey> key = ZoomFileOf(path, doc.FileName, folder);
    // A path that yields no zoom key marks no layer.
    if (!key)
      continue;
    const std::array<std::int8_t, 2> position{std::int8_t(key->fleet), std::int8_t(key->vehicle)};
    // The position recorded in the vehicle decides, not its present place in the document; the
    // search goes on after a match, so vehicles sharing a position are all marked.
    for (const auto &fleet : doc.Fleets)
      for (const auto &vehicle : fleet->Vehicles)
        if (vehicle->ZoomPresent[key->layer] && vehicle->ZoomFilePos[key->layer] == position)
          vehicle->ZoomModified[key->layer] = true;
  }
}

} // namespace kwy
