#include "tool/tool_document.h"

#include "tool/tool_command.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kwy::tool {

namespace {

const QString StandardInputName = QStringLiteral("standard input");

// The document's bytes from standard input: ok, or why not.
FileStatus ReadStandardInput(TDocument &doc) {
  QFile in;
  if (!in.open(stdin, QIODevice::ReadOnly))
    return {FileProblem::SystemError};
  const QByteArray data = in.readAll();
  if (in.error() != QFileDevice::NoError)
    return {FileProblem::SystemError};
  return ParseDocument(data, doc);
}

} // namespace

QString ReasonText(FileStatus status) {
  switch (status.problem) {
  case FileProblem::None: return QString();
  case FileProblem::NoSuchFile: return QStringLiteral("no such file or folder");
  case FileProblem::PermissionDenied: return QStringLiteral("permission denied");
  case FileProblem::IsFolder: return QStringLiteral("is a folder");
  case FileProblem::WrongSignature: return QStringLiteral("not a vehicle document (bad signature)");
  case FileProblem::Damaged: return QStringLiteral("damaged at byte %1").arg(status.offset);
  case FileProblem::OutOfMemory: return QStringLiteral("not enough memory");
  case FileProblem::SystemError: return QStringLiteral("the system reported an error");
  }
  return QString();
}

QString GivenName(const QString &given) { return given == u'-' ? StandardInputName : given; }

std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &given) {
  auto doc = std::make_unique<TDocument>();
  FileStatus status;
  if (given == u'-') {
    status = ReadStandardInput(*doc);
  } else {
    doc->FileName = QFileInfo(given).absoluteFilePath();
    status = LoadDocument(*doc).status;
  }
  if (!status) {
    Fail(QStringLiteral("cannot read %1: %2").arg(GivenName(given), ReasonText(status)));
    return nullptr;
  }
  return doc;
}

int SaveExitCode(const FileOutcome &outcome, const TDocument &doc, const QString &given) {
  if (outcome.ok)
    return ExitOk;
  FileStatus status = outcome.status;
  for (const QString &path : outcome.failedPaths) {
    const bool document = path == doc.FileName || path == TemporaryPath(doc.FileName);
    const QString name = document ? given : path;
    Fail(status ? QStringLiteral("cannot write %1").arg(name)
                : QStringLiteral("cannot write %1: %2").arg(name, ReasonText(status)));
    status = {};
  }
  return ExitFailure;
}

} // namespace kwy::tool
