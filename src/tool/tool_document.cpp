#include "tool/tool_document.h"

#include "tool/tool_command.h"

#include <QDir>
#include <QFileInfo>

namespace kwy::tool {

std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &path) {
  auto doc = std::make_unique<TDocument>();
  doc->FileName = QFileInfo(path).absoluteFilePath();
  const FileOutcome outcome = LoadDocument(*doc);
  if (!outcome.ok) {
    Fail(QStringLiteral("cannot read %1: not a readable document")
             .arg(outcome.failedPaths.join(QStringLiteral(", "))));
    return nullptr;
  }
  for (const QString &zoomFile : outcome.unreadableZoomFiles)
    WarnIncomplete(QStringLiteral("cannot read the zoom file %1; its layer is left out")
                       .arg(QDir::toNativeSeparators(zoomFile)));
  return doc;
}

int SaveExitCode(const FileOutcome &outcome) {
  if (outcome.ok)
    return ExitOk;
  return Fail(
      QStringLiteral("cannot write %1").arg(outcome.failedPaths.join(QStringLiteral(", "))));
}

} // namespace kwy::tool
