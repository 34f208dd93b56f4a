#pragma once

// Every byte of a document as it stands in memory, for tests that compare a
// document with itself before and after a change: the document file's bytes,
// and per vehicle its clipboard record (every layer's whole buffers, the zoom
// layers' sizes, flags and texts, the zoom file positions) with its stored
// number and which zoom layers count as changed.

#include "core/clipboard/clipboard_records.h"
#include "core/files/document_file.h"
#include "core/io/byte_writer.h"
#include "core/model/document.h"

#include <QByteArray>

namespace kwy::test {

inline QByteArray DocumentImage(const TDocument &doc) {
  ByteWriter out;
  out.Bytes(DocumentBytes(doc));
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles) {
      out.U16(vehicle->Number);
      for (const bool modified : vehicle->ZoomModified)
        out.U8(modified ? 1 : 0);
      WriteVehicleRecord(out, *vehicle);
    }
  return out.Take();
}

} // namespace kwy::test
