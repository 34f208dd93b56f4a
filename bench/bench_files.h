#pragma once

// Reading and writing files with the plain calls of the C library, the
// reference the document benchmarks measure against, and documents of many
// vehicles to measure.

#include "bench_vehicles.h"

#include "core/files/document_file.h"
#include "core/model/document.h"
#include "core/save/document_open.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kwy::bench {

// `fleets` fleets of `vehicles` typical coaches each, the given zoom layers
// in every vehicle.
inline void FillDocument(TDocument &doc, int fleets, int vehicles, bool zoom = false) {
  doc.Fleets.clear();
  doc.InfoText = QStringLiteral("Benchmark set");
  for (int f = 0; f < fleets; ++f) {
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = QStringLiteral("Fleet %1").arg(f);
    for (int v = 0; v < vehicles; ++v)
      fleet->Vehicles.push_back(TypicalVehicle(zoom, zoom));
    doc.Fleets.push_back(std::move(fleet));
  }
}

// Loads the document at `path` in every iteration of `state`.
inline void LoadEachIteration(benchmark::State &state, const QString &path) {
  for (auto _ : state) {
    TDocument doc;
    doc.FileName = path;
    if (!LoadDocument(doc).ok)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc.Fleets.data());
  }
}

// The document file and every file beside it that belongs to it (its zoom
// files), as paths.
inline QStringList DocumentFiles(const QString &documentPath) {
  const QFileInfo info(documentPath);
  QStringList files{documentPath};
  for (const QString &name :
       info.dir().entryList({info.completeBaseName() + QStringLiteral("-*")}, QDir::Files))
    files << info.dir().filePath(name);
  return files;
}

inline std::vector<QByteArray> ReadFiles(const QStringList &paths) {
  std::vector<QByteArray> contents;
  for (const QString &path : paths) {
    QFile file(path);
    contents.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  return contents;
}

// Reads a whole file with fopen and fread into `buffer`; the bytes read.
inline std::size_t PlainRead(const QByteArray &path, std::vector<char> &buffer) {
  std::FILE *f = std::fopen(path.constData(), "rb");
  if (!f)
    return 0;
  std::size_t total = 0;
  for (;;) {
    if (buffer.size() < total + 65536)
      buffer.resize(total + 65536);
    const std::size_t n = std::fread(buffer.data() + total, 1, buffer.size() - total, f);
    total += n;
    if (n == 0)
      break;
  }
  std::fclose(f);
  return total;
}

// Writes a file as a careful program does with plain calls: under a
// temporary name, flushed to the disk, then renamed over the old file. The
// new name is durable once the folder is flushed (FlushFolder), once after
// the last of the files written there. The same durability as the program's
// own writer, without anything of it.
inline bool PlainDurableWrite(const QByteArray &path, const QByteArray &temporary,
                              const QByteArray &data) {
  std::FILE *f = std::fopen(temporary.constData(), "wb");
  if (!f)
    return false;
  bool ok =
      std::fwrite(data.constData(), 1, std::size_t(data.size()), f) == std::size_t(data.size()) &&
      std::fflush(f) == 0;
#ifdef _WIN32
  ok = ok && _commit(_fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
  std::remove(path.constData());
#else
  ok = ok && ::fsync(fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
#endif
  return ok && std::rename(temporary.constData(), path.constData()) == 0;
}

inline void FlushFolder(const QByteArray &folder) {
#ifdef _WIN32
  (void)folder;
#else
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#endif
}

// A set of files to read and write with the plain calls: the same names in a
// folder of their own, with the same contents.
class PlainFiles {
public:
  PlainFiles(const QString &folder, const QStringList &sources)
      : folder_(QFile::encodeName(folder)) {
    const std::vector<QByteArray> contents = ReadFiles(sources);
    for (std::size_t i = 0; i < contents.size(); ++i) {
      const QString path = folder + u'/' + QFileInfo(sources[qsizetype(i)]).fileName();
      files_.push_back(
          {QFile::encodeName(path), QFile::encodeName(path + QStringLiteral(".tmp")), contents[i]});
      bytes_ += std::size_t(contents[i].size());
      PlainDurableWrite(files_.back().path, files_.back().temporary, contents[i]);
    }
    FlushFolder(folder_);
  }

  std::size_t Bytes() const { return bytes_; }

  std::size_t ReadAll() {
    std::size_t total = 0;
    for (const File &f : files_)
      total += PlainRead(f.path, buffer_);
    return total;
  }

  bool WriteAll() const {
    bool ok = true;
    for (const File &f : files_)
      ok = PlainDurableWrite(f.path, f.temporary, f.data) && ok;
    FlushFolder(folder_);
    return ok;
  }

private:
  struct File {
    QByteArray path, temporary, data;
  };
  QByteArray folder_;
  std::vector<File> files_;
  std::vector<char> buffer_;
  std::size_t bytes_ = 0;
};

} // namespace kwy::bench
