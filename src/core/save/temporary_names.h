#pragma once

#include <QString>

namespace kwy {

// The designed names of the temporary files a save writes before they take
// the place of the files they replace (see OtherTemporaryName for the names
// tried when one is taken).
//
// The document, and any other file written whole: D:/data/set1.kwy ->
// D:/data/~set1.tmp.
QString TemporaryPath(const QString &documentPath);
// A zoom file: D:/data/set1-00-03.fz2 -> D:/data/~set1-00-03.fz2.tmp.
QString ZoomTemporaryPath(const QString &zoomFilePath);

// A file a save keeps beside the document for a while, named after the
// document without its extension: D:/data/set1.kwy, ".journal" ->
// D:/data/~set1.journal (its journal, its lock).
QString BesideDocumentPath(const QString &documentPath, const QString &end);

} // namespace kwy
