#include "tool/tool_command.h"

#include "render/paint_view.h"
#include "tool/command_line.h"
#include "tool/tool_document.h"
#include "tool/tool_output.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace kwy::tool {

extern const ToolCommand RenderCommand;

namespace {

constexpr char FleetOption[] = "fleet";
constexpr char VehicleOption[] = "vehicle";
constexpr char LayerOption[] = "layer";
constexpr char ViewOption[] = "view";
constexpr char NightOption[] = "night";
constexpr char ZoomOption[] = "zoom";
constexpr char OutputOption[] = "o";

// The largest screen zoom of the editor's boxes.
constexpr int MaxZoom = 8;

// The view painted as an editor box paints it, without overlays, as an 8-bit
// RGB image in the format the output's extension names.
int Run(const ToolArgs &args) {
  const QString &document = args.argument(0);
  const QString output = args.text(OutputOption);
  const QByteArray format = ImageFormatFor(output);
  if (format.isEmpty())
    return UsageError(RenderCommand, QStringLiteral("-o %1 names no image format that Qt writes "
                                                    "(it writes %2)")
                                         .arg(output, WritableImageFormats()));
  const int fleetIndex = args.number(FleetOption);
  const int vehicleIndex = args.number(VehicleOption);
  const int layer = args.number(LayerOption);
  const int view = args.number(ViewOption);

  const auto doc = OpenDocumentOrReport(document);
  if (!doc)
    return ExitFailure;
  if (std::size_t(fleetIndex) >= doc->Fleets.size())
    return Fail(QStringLiteral("%1 has no fleet %2").arg(document).arg(fleetIndex));
  const TFleet &fleet = *doc->Fleets[std::size_t(fleetIndex)];
  if (std::size_t(vehicleIndex) >= fleet.Vehicles.size())
    return Fail(QStringLiteral("fleet %1 has no vehicle %2").arg(fleetIndex).arg(vehicleIndex));
  const TVehicle &vehicle = *fleet.Vehicles[std::size_t(vehicleIndex)];
  if (!vehicle.LayerPresent(layer))
    return Fail(QStringLiteral("vehicle %1 of fleet %2 has no layer %3")
                    .arg(vehicleIndex)
                    .arg(fleetIndex)
                    .arg(layer));
  const QImage image = PaintViewCells(vehicle, view, layer, args.number(ZoomOption),
                                      NightMode(args.number(NightOption)));
  if (image.isNull())
    return Fail(QStringLiteral("view %1 of layer %2 is empty").arg(view).arg(layer));

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
    return Fail(QStringLiteral("cannot write %1: %2").arg(output, writer.errorString()));
  return WriteOutput(output, bytes);
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

const ToolOption Options[] = {
    RequiredNumber(FleetOption, "F", 0, 0xFFFF, "the fleet, from 0"),
    RequiredNumber(VehicleOption, "V", 0, 0xFFFF, "the vehicle in the fleet, from 0"),
    OptionalNumber(LayerOption, "L", 0, LayerCount - 1, LayerNormal,
                   "0 zoom 4, 1 zoom 2, 2 the normal scale"),
    OptionalNumber(ViewOption, "N", 0, ViewCount - 1, 0, "the view, 0 to 15"),
    OptionalNumber(NightOption, "M", 0, NightModeCount - 1, 0,
                   "0 daylight, 1 to 3 the night stages"),
    OptionalNumber(ZoomOption, "Z", 1, MaxZoom, 1, "screen pixels per pixel, 1 to 8"),
    TextOption(OutputOption, "OUT", OptionUse::Required,
               "the image to write, in the format its extension names (png, bmp, ...); - "
               "writes PNG to standard output",
               Dash::StandardOutput),
};

} // namespace

const ToolCommand RenderCommand = {
    "render", "Paints a view as the editor shows it, without overlays, into an RGB image.",
    Arguments, Options, Run};

} // namespace kwy::tool
