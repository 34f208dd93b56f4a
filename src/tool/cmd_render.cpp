/*
 * Paints one view of a vehicle's layer and writes it as an image to a file or to standard output.
 * Run checks the output first, then opens the document, paints, encodes in memory and hands the
 * finished bytes to WriteOutput. A bad format or a terminal is therefore refused before the
 * document is read, and a failed encoding never reaches the output.
 */
#include "tool/tool_command.h"

#include "render/paint_view.h"
#include "tool/command_line.h"
#include "tool/tool_document.h"
#include "tool/tool_output.h"
#include "tool/vehicle_options.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace kwy::tool {

extern const ToolCommand RenderCommand;

namespace {

constexpr char ViewOption[] = "view";
constexpr char NightOption[] = "night";
constexpr char ZoomOption[] = "zoom";

// The largest screen zoom of the editor's boxes.
constexpr int MaxZoom = 8;

// The view painted as an editor box paints it, without overlays, as an 8-bit
// RGB image in the format the output's extension names.
int Run(const ToolArgs &args) {
  const QString &document = args.Argument(0);
  const QString output = args.Text(OutputName);
  const QByteArray format = ImageFormatFor(output);
  if (format.isEmpty())
    return UsageError(RenderCommand, QStringLiteral("-o %1 names no image format that Qt writes "
                                                    "(it writes %2)")
                                         .arg(output, WritableImageFormats()));
  // Covers a terminal given by its path as well as the one behind -, which the message spells out
  // as standard output.
  if (OutputIsTerminal(output))
    return UsageError(RenderCommand,
                      QStringLiteral("%1 is a terminal; an image goes to a file or a pipe")
                          .arg(output == u'-' ? QStringLiteral("standard output") : output));
  const int layer = args.Number(LayerName);
  const int view = args.Number(ViewOption);
  const auto opened = OpenNamedVehicle(document, args, VehicleUse::LookAtLayer);
  if (!opened)
    return ExitFailure;
  const QImage image = PaintViewCells(*opened->vehicle, view, layer, args.Number(ZoomOption),
                                      NightMode(args.Number(NightOption)));
  // Caught before encoding, so that the user hears of an empty view and not of an error from the
  // image writer.
  if (image.isNull())
    return Fail(QStringLiteral("view %1 of layer %2 is empty").arg(view).arg(layer));

  QByteArray bytes;
  // The buffer writes straight into the array above, which must therefore outlive it. With no file
  // name to go by, the writer has to be told the format.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // The conversion drops any alpha channel and gives the file the same 8-bit RGB pixels whatever
  // format the painter returned.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
    return Fail(QStringLiteral("cannot write %1: %2").arg(output, writer.errorString()));
  return WriteOutput(output, bytes);
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

const ToolOption Options[] = {
    FleetOption,
    VehicleOption,
    LayerOption,
    OptionalNumber(ViewOption, "N", 0, ViewCount - 1, 0, "the view, 0 to 15"),
    OptionalNumber(NightOption, "M", 0, NightModeCount - 1, 0,
                   "0 daylight, 1 to 3 the night stages"),
    OptionalNumber(ZoomOption, "Z", 1, MaxZoom, 1, "screen pixels per pixel, 1 to 8"),
    OutputOption("OUT", OptionUse::Required,
                 "the image to write, in the format its extension names (png, bmp, ...); - "
                 "writes PNG to standard output",
                 Dash::StandardOutput),
};

} // namespace

const ToolCommand RenderCommand = {
    "render", "Paints a view as the editor shows it, without overlays, into an RGB image.",
    Arguments, Options, Run};

} // namespace kwy::tool
