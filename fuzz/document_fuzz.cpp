// The document reader with its zoom files, through the file system as the
// program opens them. Input: a mode byte saying under which names the zoom
// part lies beside the document (bit 0 ".fz2", bit 1 ".fz4", bit 2 ".fzz", all
// for the first vehicle of the first fleet; bit 3 the same names for the
// second vehicle too), then the document and the zoom file as parts
// (fuzz_parts.h).
//
// A document that is read must save into its folder, and the saved files must
// read back to the same document.
#include "extent_compare.h"
#include "fuzz_parts.h"
#include "memory_folder.h"
#include "model_checks.h"

#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace kwy;

namespace {

const QString &Folder() { return fuzz::MemoryFolder(QStringLiteral("data")); }

void WriteFile(const QString &path, QByteArrayView bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size())
    std::abort();
}

// The zoom layers of a document read back after saving. A layer whose file
// the save left alone is read from the same file again; one it wrote comes
// back as written.
void ExpectSameZoomLayers(const TDocument &a, const TDocument &b) {
  for (std::size_t f = 0; f < a.Fleets.size(); ++f)
    for (std::size_t i = 0; i < a.Fleets[f]->Vehicles.size(); ++i) {
      const TVehicle &va = *a.Fleets[f]->Vehicles[i];
      const TVehicle &vb = *b.Fleets[f]->Vehicles[i];
      for (int layer = 0; layer < ZoomLayerCount; ++layer) {
        if (va.ZoomPresent[layer] != vb.ZoomPresent[layer])
          std::abort();
        if (!va.ZoomPresent[layer])
          continue;
        const bool written = vb.Flags[layer] != va.Flags[layer];
        if ((va.Flags[layer] | FlagRunCoded) != (vb.Flags[layer] | FlagRunCoded) ||
            va.SideHeight[layer] != vb.SideHeight[layer] || va.Width[layer] != vb.Width[layer] ||
            va.FrontHeight[layer] != vb.FrontHeight[layer] ||
            va.ZoomText[layer] != vb.ZoomText[layer] ||
            !(fuzz::SameExtents(va, vb, layer, true) ||
              (!written && fuzz::SameExtents(va, vb, layer, false))))
          std::abort();
      }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1)
    return 0;
  const std::uint8_t zoomNames = data[0];
  const auto parts = fuzz::SplitParts(QByteArrayView(data + 1, qsizetype(size - 1)), 2);

  QDir(Folder()).removeRecursively();
  QDir().mkpath(Folder());
  const QString path = Folder() + QStringLiteral("/set1.kwy");
  WriteFile(path, parts[0]);
  for (int vehicle = 0; vehicle < (zoomNames & 8 ? 2 : 1); ++vehicle) {
    const QString base = ZoomBaseName(path, 0, vehicle);
    if (zoomNames & 1)
      WriteFile(base + QStringLiteral(".fz2"), parts[1]);
    if (zoomNames & 2)
      WriteFile(base + QStringLiteral(".fz4"), parts[1]);
    if (zoomNames & 4)
      WriteFile(base + QStringLiteral(".fzz"), parts[1]);
  }

  TDocument doc;
  doc.FileName = path;
  if (!LoadDocument(doc).ok) {
    if (!doc.Fleets.empty())
      std::abort(); // a refused file leaves the document empty
    return 0;
  }
  if (doc.Modified)
    std::abort();
  fuzz::CheckDocument(doc);

  const QByteArray bytes = DocumentBytes(doc);
  doc.Modified = true;
  if (!SaveDocument(doc).ok || doc.Modified)
    std::abort();
  TDocument again;
  again.FileName = path;
  if (!LoadDocument(again).ok || DocumentBytes(again) != bytes ||
      again.Fleets.size() != doc.Fleets.size())
    std::abort();
  ExpectSameZoomLayers(doc, again);
  return 0;
}
