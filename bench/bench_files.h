#pragma once

// Documents of many vehicles to measure, and the files they are made of.

#include "bench_vehicles.h"

#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/files/zoom_file.h"
#include "core/model/document.h"
#include "core/save/document_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace kwy::bench {

// `fleets` fleets of `vehicles` typical coaches each, with both zoom layers
// in every vehicle on request.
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

// A document of `vehicles` typical coaches in fleets of MaxVehiclesPerFleet,
// every one with both zoom layers, under `folder`/`name`.kwy. One coach is
// drawn and saved once; the document holds copies of its normal layer and
// each position gets copies of its zoom files, so that even a thousand
// vehicles are written without making a thousand sets of zoom layers.
inline QString WriteZoomedDocument(const QString &folder, const QString &name, int vehicles) {
  QDir(folder).mkpath(QStringLiteral("source"));
  TDocument source;
  source.FileName = folder + QStringLiteral("/source/") + name + QStringLiteral(".kwy");
  source.Fleets.push_back(std::make_unique<TFleet>());
  source.Fleets[0]->Vehicles.push_back(TypicalVehicle(true, true));
  if (!SaveDocument(source).ok)
    return {};
  const TVehicle &coach = *source.Fleets[0]->Vehicles[0];

  TDocument doc;
  doc.FileName = folder + u'/' + name + QStringLiteral(".kwy");
  doc.InfoText = QStringLiteral("Benchmark set");
  for (int i = 0; i < vehicles; ++i) {
    if (i % MaxVehiclesPerFleet == 0) {
      doc.Fleets.push_back(std::make_unique<TFleet>());
      doc.Fleets.back()->Name = QStringLiteral("Fleet %1").arg(doc.Fleets.size());
    }
    auto copy = std::make_unique<TVehicle>();
    copy->Length = coach.Length;
    copy->SideHeight[LayerNormal] = coach.SideHeight[LayerNormal];
    copy->Width[LayerNormal] = coach.Width[LayerNormal];
    copy->FrontHeight[LayerNormal] = coach.FrontHeight[LayerNormal];
    copy->Flags[LayerNormal] = coach.Flags[LayerNormal];
    copy->Info = coach.Info;
    std::copy_n(coach.LayerPixels(LayerNormal), LayerWords(LayerNormal),
                copy->LayerPixels(LayerNormal));
    doc.Fleets.back()->Vehicles.push_back(std::move(copy));
  }
  if (!SaveDocument(doc).ok)
    return {};
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v)
      for (const int layer : {LayerZoom2, LayerZoom4}) {
        const QString to = ZoomBaseName(doc.FileName, int(f), int(v)) + ZoomExtension(layer);
        QFile::remove(to);
        if (!QFile::copy(ZoomBaseName(source.FileName, 0, 0) + ZoomExtension(layer), to))
          return {};
      }
  return doc.FileName;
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

inline double FilesBytes(const QStringList &paths) {
  double bytes = 0;
  for (const QString &path : paths)
    bytes += double(QFileInfo(path).size());
  return bytes;
}

// Paths as the C library takes them, for the floors.
inline std::vector<std::string> LocalPaths(const QStringList &paths) {
  std::vector<std::string> local;
  for (const QString &path : paths)
    local.push_back(QFile::encodeName(path).toStdString());
  return local;
}

} // namespace kwy::bench
