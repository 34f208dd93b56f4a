#include "tool/tool_command.h"

#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "render/document_thumbnail.h"
#include "render/png_bytes.h"
#include "tool/command_line.h"
#include "tool/tool_messages.h"
#include "tool/tool_output.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ThumbnailCommand;

namespace {

constexpr char SizeOption[] = "size";
// What a file manager asks for when it names no size: its normal thumbnails.
constexpr int DefaultSize = 128;

// The thumbnail a file manager shows for a document. A file manager runs it
// on any file it lists, also while the editor saves it: the document and its
// zoom files are only read, never a save cut short completed, and a zoom
// file that cannot be read leaves only its layer out of the picture.
int Run(const ToolArgs &args) {
  const QString &document = args.Argument(0);
  const QString &output = args.Argument(1);
  if (OutputIsTerminal(output))
    return UsageError(ThumbnailCommand,
                      QStringLiteral("%1 is a terminal; a picture goes to a file or a pipe")
                          .arg(output == u'-' ? QStringLiteral("standard output") : output));
  TDocument doc;
  doc.FileName = QFileInfo(document).absoluteFilePath();
  const FileOutcome outcome = ReadDocumentFiles(doc, ListDocumentFolder(doc));
  if (!outcome.ok)
    return Fail(
        QStringLiteral("cannot read %1: %2").arg(GivenName(document), ReasonText(outcome.status)));
  const QImage thumbnail = DocumentThumbnail(doc, args.Number(SizeOption));
  if (thumbnail.isNull())
    return Fail(
        QStringLiteral("%1 has no vehicle with a side view to show").arg(GivenName(document)));
  return WriteOutput(output, PngBytes(thumbnail));
}

const ToolArgument Arguments[] = {
    {"DOC.kwy", "the document"},
    {"OUT.png", "the PNG to write; - for standard output", Dash::StandardOutput}};

const ToolOption Options[] = {
    OptionalNumber(SizeOption, "N", MinThumbnailSize, MaxThumbnailSize, DefaultSize,
                   "the picture's width and height in pixels (default 128)"),
};

} // namespace

extern const ToolCommand ThumbnailCommand = {
    "thumbnail",
    "Writes the picture a file manager shows for a document: its first fleet's train, or "
    "that fleet's first vehicle, in a transparent square.",
    Arguments, Options, Run};

} // namespace kwy::tool
