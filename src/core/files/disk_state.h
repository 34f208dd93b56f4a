#pragma once

#include "core/model/document.h"
#include "core/platform/file_stamp.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kwy {

// What a document's files were like on disk when the program last read or
// wrote them, so that a change by another program since (a resave, an
// import, a copy from another machine) is noticed before the program's own
// version goes over it: the document file and the zoom files the document
// knows (ZoomFileLists).
struct DiskState {
  struct File {
    QString path;
    FileStamp stamp;
  };
  std::vector<File> files;
};

// The state of `doc`'s files now; nothing for an untitled document.
DiskState TakeDiskState(const TDocument &doc);

// The files of `known` that changed since: each that is there now and is
// another file, or of another size or time. A file that went is no change
// that a save would write over.
QStringList ChangedOnDisk(const DiskState &known);

// The document keeps its own version over the changed files `paths`: the
// zoom layers read from or saved to a changed zoom file count as changed,
// so that the next save writes them too and no layer of the other
// program's stays beside the document's.
void KeepOwnVersion(TDocument &doc, const QStringList &paths);

} // namespace kwy
