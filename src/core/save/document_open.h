#pragma once

#include "core/files/document_file.h"
#include "core/model/document.h"

namespace kwy {

// Opens the document named by doc.FileName into the empty document `doc`,
// holding its lock (DocumentLock) throughout: while another program saves
// it, the open waits, then fails (ok false, failedPaths holds doc.FileName,
// status Locked with the other program's process id). A save of the
// document cut short once its journal was written is completed
// first (FinishInterruptedSave), so that the document opens as the new one;
// when that fails (ok false, failedPaths holds the journal, status why) the
// document, which may be part old and part new, is not read. Then the
// document and its zoom files are read as ReadDocumentFiles reads them, with
// its refusals.
FileOutcome LoadDocument(TDocument &doc);

// One layer of one vehicle of a document: the fleet's index, the vehicle's
// index in the fleet, the layer.
struct VehicleLayer {
  int fleet = 0;
  int vehicle = 0;
  int layer = LayerNormal;
};

// LoadDocument for a reader of one layer of one vehicle, such as a picture
// of it: the save cut short completed and the document file read and refused
// as there, but of the zoom files only the one of `which`, when it is a zoom
// layer and the document has that vehicle. Every other zoom layer is left
// absent unread, and unreadableZoomFiles names that file alone, so the
// document is for looking at that layer only, never for a save.
FileOutcome LoadDocumentLayer(TDocument &doc, const VehicleLayer &which);

} // namespace kwy
