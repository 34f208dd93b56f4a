/*
 * Delivers a command's result to standard output, to a pipe or device, or to a file, and picks the
 * picture format that suits the destination. "-" is tested before any path lookup, so it is not
 * taken for a file name. Standard output may fail as late as the flush, so success there is known
 * only after flushing.
 */
#include "tool/tool_output.h"

#include "core/files/document_file.h"
#include "core/platform/file_replace.h"
#include "core/platform/output_stream.h"
#include "core/platform/standard_streams.h"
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
    WriteStandardOutput(bytes);
    return FinishStandardOutput(ExitOk);
  }
  // A pipe or device is written in place, since replacing it by a temporary file would put a plain
  // file where it stood.
  if (OutputStreamAt(given) != OutputStream::None) {
    const FileProblem problem = WriteToStream(given, bytes);
    return problem == FileProblem::None
               ? ExitOk
               : Fail(QStringLiteral("cannot write %1: %2").arg(given, ReasonText({problem})));
  }
  const QString path = QFileInfo(given).absoluteFilePath();
  // The absolute path serves the replacement; messages keep the name as the user typed it.
  const ReplaceResult result = WriteReplacing(path, TemporaryPath, bytes);
  if (result.outcome == ReplaceOutcome::Replaced)
    return ExitOk;
  return Fail(QStringLiteral("cannot write %1: %2").arg(given, ReasonText({result.problem})));
}

bool OutputIsTerminal(const QString &given) {
  return given == u'-' ? StandardOutputIsTerminal()
                       : OutputStreamAt(given) == OutputStream::Terminal;
}

int FinishStandardOutput(int code, int failure) {
  const StreamProblem problem = FlushStandardOutput();
  if (problem == StreamProblem::None)
    return code;
  Fail(StandardOutputFailureText(problem));
  // The failure status takes the place of any `code`: with the default, 0 and 2 both become 1.
  return failure;
}

QByteArray ImageFormatFor(const QString &given) {
  // A stream has no extension to tell, and gets what standard output gets.
  if (given == u'-' || OutputStreamAt(given) != OutputStream::None)
    return StandardOutputFormat;
  const QByteArray suffix = QFileInfo(given).suffix().toLower().toLatin1();
  // The list holds lower-case names, hence the lowering above: "out.PNG" gives "png" where Qt can
  // write it, and "out" gives an empty result.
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
