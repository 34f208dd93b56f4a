#pragma once

#include "core/model/vehicle.h"
#include "core/platform/file_status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kwy {

// A recovery copy is a folder of its own: the document file and the zoom
// records of the document as the editor held it, in the program's own
// formats, and a manifest that says what the files do not: the document's
// name, whether it has been saved under it, the information text as the
// window showed it, what it knew of its zoom files, and what it knew of its
// file on the disk, to tell at the next start whether another program saved
// it since. The manifest names every file with its size and digest, and is
// written last, so it only ever describes files that are whole.
//
// The manifest, little-endian, strings zero-terminated UTF-16:
//
//   "KWY recovery copy", 0x1A, u16 version (1)
//   u32 generation                the copies of a folder count up
//   u64 copy time                 milliseconds since 1970, UTC
//   u8 named, string file name
//   u8 file existed, u64 size, u64 modified (milliseconds since 1970, UTC)
//   string information text
//   per zoom layer (zoom 4, zoom 2): u32 n, n strings: the zoom files known
//   file: the document file
//   file: the zoom 4 records, one after another, as the game's archives
//         hold them; file: the zoom 2 records
//   u32 vehicle count, per vehicle in reading order:
//     u8 zoom layers present (bit 0 zoom 4, bit 1 zoom 2)
//     4 x i8 zoom file positions (zoom 4 fleet, vehicle, zoom 2 fleet, vehicle)
//     per present layer, zoom 4 first: u64 offset, u64 size of its record in
//     that layer's file; the records follow one another, in reading order,
//     and fill the file
//
// where a file is: string name (in the copy's folder), u64 size, 16 bytes
// of its MD5 digest. One file of records per layer, not one per vehicle:
// each file is flushed to the disk on its own, and a copy is written often.

inline constexpr std::uint16_t RecoveryManifestVersion = 1;

// What the editor knew of the document's file when it last read or wrote it.
struct DiskFacts {
  bool exists = false;
  qint64 size = 0;
  qint64 modified = 0; // milliseconds since 1970, UTC

  bool operator==(const DiskFacts &) const = default;
};
// The file at `path` as it stands.
DiskFacts DiskFactsOf(const QString &path);

struct CopyFile {
  QString name; // inside the copy's folder
  qint64 size = 0;
  QByteArray digest; // MD5 of its bytes

  bool operator==(const CopyFile &) const = default;
};
// The entry of `bytes` under `name`.
CopyFile CopyFileOf(const QString &name, QByteArrayView bytes);

// Where a vehicle's zoom record lies in its layer's file.
struct RecordSpan {
  qint64 offset = 0;
  qint64 size = 0;

  bool operator==(const RecordSpan &) const = default;
};

struct ManifestVehicle {
  std::array<std::optional<RecordSpan>, ZoomLayerCount> zoom;
  std::array<std::array<std::int8_t, 2>, ZoomLayerCount> zoomFilePos{{{-1, -1}, {-1, -1}}};

  bool operator==(const ManifestVehicle &) const = default;
};

struct RecoveryManifest {
  std::uint32_t generation = 0;
  qint64 copyTime = 0; // milliseconds since 1970, UTC
  bool named = false;
  QString fileName;
  DiskFacts disk; // of fileName, when the editor last read or wrote it
  QString infoText;
  std::array<QStringList, ZoomLayerCount> zoomFileLists;
  CopyFile document;
  std::array<CopyFile, ZoomLayerCount> zoom; // the records of each layer
  std::vector<ManifestVehicle> vehicles;

  bool operator==(const RecoveryManifest &) const = default;
};

// Why a recovery copy cannot be restored.
enum class CopyProblem : std::uint8_t {
  None,
  NoManifest,   // the folder holds none: its first copy was cut short, or it is no copy
  Unreadable,   // the manifest or a file of the copy cannot be read (fileProblem says why)
  Foreign,      // the manifest is not one of this program's
  NewerVersion, // the manifest is of a newer version of the program
  Damaged,      // the manifest ends early or holds what cannot be right (at offset)
  FileDamaged,  // a file of the copy is missing, or not what the manifest describes
};

struct CopyRefusal {
  CopyProblem problem = CopyProblem::None;
  qsizetype offset = -1;                       // Damaged
  QString file;                                // Unreadable, FileDamaged: its name in the folder
  FileProblem fileProblem = FileProblem::None; // Unreadable

  explicit operator bool() const { return problem == CopyProblem::None; }
};

QByteArray ManifestBytes(const RecoveryManifest &manifest);

struct ManifestRead {
  RecoveryManifest manifest;
  CopyRefusal refusal;
};
// Reads a manifest's bytes, refusing what this version did not write: a
// foreign signature, a newer version, a count the bytes cannot hold, a file
// name that leads out of the folder, records that do not fill their file
// one after another, bytes left over.
ManifestRead ParseManifest(QByteArrayView bytes);

} // namespace kwy
