/*
 * Paints a fleet's vehicles as one train and writes the picture as an image. Run checks the
 * output, opens the document, gathers the fleet's vehicles and hands them with the settings to a
 * TrainPicture, which then tells whether it is empty and how many cars were substituted before it
 * paints. ImageBytes encodes the result and WriteOutput sends it. Nothing is written until the
 * whole image is encoded, so an earlier failure leaves the output alone.
 */
#include "tool/tool_command.h"

#include "render/png_bytes.h"
#include "render/train_picture.h"
#include "tool/command_line.h"
#include "tool/tool_document.h"
#include "tool/tool_output.h"
#include "tool/vehicle_options.h"

#include <QBuffer>
#include <QImageWriter>

#include <vector>

namespace kwy::tool {

extern const ToolCommand RenderTrainCommand;

namespace {

constexpr char NightOption[] = "night";
constexpr char ZoomOption[] = "zoom";
constexpr char GapOption[] = "gap";
constexpr char VariantOption[] = "variant";

// The picture's bytes in `format`: PNG exactly as the editor's train preview
// exports it, other formats as Qt writes them.
QByteArray ImageBytes(const QImage &image, const QByteArray &format) {
  if (format == "png")
    return PngBytes(image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // A failed write returns an empty array, dropping whatever the encoder had already put into the
  // buffer. Run takes emptiness as the sign of failure.
  return writer.write(image) ? bytes : QByteArray();
}

// The fleet's train as the editor's train preview shows it with the same
// settings, pixel for pixel.
int Run(const ToolArgs &args) {
  const QString &document = args.Argument(0);
  const QString output = args.Text(OutputName);
  const QByteArray format = ImageFormatFor(output);
  if (format.isEmpty())
    return UsageError(RenderTrainCommand,
                      QStringLiteral("-o %1 names no image format that Qt writes (it writes %2)")
                          .arg(output, WritableImageFormats()));
  if (OutputIsTerminal(output))
    return UsageError(RenderTrainCommand,
                      QStringLiteral("%1 is a terminal; an image goes to a file or a pipe")
                          .arg(output == u'-' ? QStringLiteral("standard output") : output));
  const std::unique_ptr<TDocument> doc = OpenDocumentOrReport(document);
  if (!doc)
    return ExitFailure;
  const int fleet = args.Number(FleetName);
  // Fleets count from 0, so a document with three of them accepts 0 to 2. The test must come
  // before the list below is filled by that index.
  if (std::size_t(fleet) >= doc->Fleets.size())
    return Fail(QStringLiteral("%1 has no fleet %2").arg(GivenName(document)).arg(fleet));
  // Borrowed pointers in the fleet's order; the document keeps ownership and has to outlive the
  // train.
  std::vector<const TVehicle *> vehicles;
  for (const auto &vehicle : doc->Fleets[std::size_t(fleet)]->Vehicles)
    vehicles.push_back(vehicle.get());

  TrainSettings settings;
  settings.layer = args.Number(LayerName);
  settings.zoom = args.Number(ZoomOption);
  settings.gap = args.Number(GapOption);
  // The option's range, 0 to NightModeCount - 1, is what keeps this cast within the night modes.
  settings.night = NightMode(args.Number(NightOption));
  settings.displayMode = args.Number(VariantOption);
  const TrainPicture train(vehicles, settings);
  // Asked before painting, so that a fleet with nothing to show is told apart from a null image,
  // which further down is reported as lack of memory.
  if (train.Empty())
    return Fail(QStringLiteral("fleet %1 has no vehicle with a side view to show").arg(fleet));
  // Only a warning, as the picture is still painted. The total comes from the train's cars, not
  // from the fleet's list: two substituted among five cars reads "2 of the 5 vehicles".
  if (train.Substituted() > 0)
    Warn(QStringLiteral("%1 of the %2 vehicles have no layer %3 and show their normal layer")
             .arg(train.Substituted())
             .arg(train.Cars().size())
             .arg(settings.layer));
  const QImage image = train.Paint();
  if (image.isNull())
    return Fail(ReasonText({FileProblem::OutOfMemory}));
  const QByteArray bytes = ImageBytes(image, format);
  if (bytes.isEmpty())
    return Fail(QStringLiteral("cannot write %1 as %2").arg(GivenName(output), format));
  return WriteOutput(output, bytes);
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

// The fallbacks, given as the last number of each optional entry, are daylight, zoom 1,
// DefaultTrainGap and the normal side views. The variant's number goes into the settings
// unconverted, so its bounds have to stay the display modes themselves.
const ToolOption Options[] = {
    FleetOption,
    LayerOption,
    OptionalNumber(NightOption, "M", 0, NightModeCount - 1, 0,
                   "0 daylight, 1 to 3 the night stages"),
    OptionalNumber(ZoomOption, "Z", 1, MaxTrainZoom, 1, "screen pixels per pixel, 1 to 8"),
    OptionalNumber(GapOption, "N", 0, MaxTrainGap, DefaultTrainGap,
                   "pixels between two vehicles, 0 to 64"),
    OptionalNumber(VariantOption, "V", DisplayNormal, DisplayBoth, DisplayNormal,
                   "the side views: 0 normal, 1 extra, 2 doors opened, 3 both"),
    OutputOption("OUT", OptionUse::Required,
                 "the image to write, in the format its extension names (png, ...); - writes "
                 "PNG to standard output",
                 Dash::StandardOutput),
};

} // namespace

const ToolCommand RenderTrainCommand = {
    "render-train",
    "Paints a fleet's vehicles side by side on one rail line, as the train preview shows them.",
    Arguments, Options, Run};

} // namespace kwy::tool
