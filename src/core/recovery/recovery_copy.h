#pragma once

#include "core/model/document.h"
#include "core/platform/file_status.h"
#include "core/recovery/recovery_manifest.h"

#include <QString>

#include <memory>

namespace kwy {

// The files of one recovery copy in its folder (see recovery_manifest.h):
//
//   manifest                  replaced whole by each copy
//   document-G.kwy            the document file of copy G
//   zoom-G.fz4, zoom-G.fz2    its zoom records, in reading order
//
// Each copy writes its files under new names, private to the user, then
// replaces the manifest with one that names them, then removes the files of
// the copy before: wherever a crash cuts it short, the manifest describes a
// whole copy, the new one or the one before.

// What a copy says about itself besides the document.
struct CopyFacts {
  std::uint32_t generation = 0;
  qint64 copyTime = 0; // milliseconds since 1970, UTC
  DiskFacts disk;
};

struct CopyWrite {
  FileProblem problem = FileProblem::None;
  QString failedPath;
};
// Writes `doc` as copy `facts.generation` into `folder`, made private (and
// any folder above it that is missing) when it is missing. Never touches
// the document's own files.
CopyWrite WriteRecoveryCopy(const QString &folder, const TDocument &doc, const CopyFacts &facts);

// The manifest of the copy in `folder`, read through the bounded reader.
ManifestRead ReadRecoveryManifest(const QString &folder);
// Whether the files the manifest names are there with the sizes and
// digests it gives.
CopyRefusal CheckRecoveryFiles(const QString &folder, const RecoveryManifest &manifest);

struct CopyRead {
  std::unique_ptr<TDocument> document;
  RecoveryManifest manifest;
  CopyRefusal refusal;
};
// Reads the copy in `folder` back as the document the editor held: its name
// and named state, its information text, its fleets with their zoom layers
// and what they knew of their zoom files, modified; every zoom layer counts
// as changed, so that a save writes it from the copy, whatever the disk
// holds by then. A copy that does not read whole is refused.
CopyRead ReadRecoveryCopy(const QString &folder);

// Removes the copy's files, and the folder once nothing else is in it; a
// file of another kind stays, and so does the folder then. True when the
// folder is gone.
bool RemoveRecoveryCopy(const QString &folder);

// Makes the folder and any missing folder above it readable by this user
// alone; a folder that exists is left as it is.
FileProblem MakePrivateFolder(const QString &folder);

} // namespace kwy
