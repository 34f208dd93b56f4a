#include "tool/tool_output.h"

#include "core/files/document_file.h"
#include "core/platform/file_replace.h"
#include "core/save/temporary_names.h"
#include "tool/tool_command.h"

#include <QFileInfo>
#include <QImageWriter>

#include <cstdio>

namespace kwy::tool {

namespace {

const QByteArray StandardOutputFormat = QByteArrayLiteral("png");

} // namespace

int WriteOutput(const QString &given, QByteArrayView bytes) {
  if (given == u'-') {
    const bool written = std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout) ==
                             std::size_t(bytes.size()) &&
                         std::fflush(stdout) == 0;
    return written ? ExitOk : Fail(QStringLiteral("cannot write standard output"));
  }
  const QString path = QFileInfo(given).absoluteFilePath();
  const ReplaceResult result = WriteReplacing(path, TemporaryPath, bytes);
  if (result.outcome == ReplaceOutcome::Replaced)
    return ExitOk;
  return Fail(QStringLiteral("cannot write %1: %2").arg(given, ReasonText({result.problem})));
}

QByteArray ImageFormatFor(const QString &given) {
  if (given == u'-')
    return StandardOutputFormat;
  const QByteArray suffix = QFileInfo(given).suffix().toLower().toLatin1();
  return !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix) ? suffix
                                                                                     : QByteArray();
}

QString WritableImageFormats() {
  QStringList formats;
  for (const QByteArray &format : QImageWriter::supportedImageFormats())
    formats << QString::fromLatin1(format);
  return formats.join(QStringLiteral(", "));
}

} // namespace kwy::tool
