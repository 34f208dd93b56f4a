/*
 * Compares two documents, prints the differences as lines and, on request, paints one vehicle's
 * changed pixels as a PNG. Run checks the combination of options before it opens a document, then
 * writes the picture and after it the list, so a picture that fails ends the command with no list
 * printed. The picture shows the second document's vehicle, with the first one's serving just for
 * comparison. Exit status 1 is taken by "different", so failures on the way are turned into 2.
 */
#include "core/platform/standard_streams.h"
#include "tool/tool_command.h"

#include "core/codec/view_scan.h"
#include "core/pixels/view_difference.h"
#include "core/sheet/sheet_layout.h"
#include "render/display_color.h"
#include "tool/command_line.h"
#include "tool/document_diff.h"
#include "tool/tool_document.h"
#include "tool/tool_output.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand DiffCommand;

namespace {

constexpr char PngOption[] = "png";
constexpr char FleetName[] = "fleet";
constexpr char VehicleName[] = "vehicle";
constexpr char LayerName[] = "layer";

// As diff and cmp have it: 0 the same, 1 different, 2 trouble (a document
// that cannot be read, a picture that cannot be written, bad arguments).
constexpr int ExitSame = 0;
constexpr int ExitDifferent = 1;
constexpr int ExitTrouble = 2;

// The picture's colours: the second vehicle's pixels faded towards white,
// the space between the views white, and every changed pixel in a colour
// that no fading gives.
constexpr QRgb Background = 0xFFFFFFFF;
constexpr QRgb Changed = 0xFFFF00FF;

// Moves a channel two thirds of the way to 255: 0 becomes 510 / 3 = 170, 100 becomes 203 and 255
// stays 255. No faded channel is below 170, so Changed, with its green of 0, cannot be mistaken
// for a faded pixel.
QRgb Faded(QRgb colour) {
  const auto fade = [](int channel) { return (channel + 2 * 255) / 3; };
  return qRgb(fade(qRed(colour)), fade(qGreen(colour)), fade(qBlue(colour)));
}

// Layer `layer` of `b` laid out as its view sheet, faded, with the words
// that differ from `a` marked.
QImage DifferencePicture(const TVehicle &a, const TVehicle &b, int layer) {
  const SheetLayout layout = LayOutSheet(b, layer);
  // At least 1 x 1, since an image with a side of 0 is null and could not be written as a PNG.
  QImage image(std::max(layout.width, 1), std::max(layout.height, 1), QImage::Format_RGB32);
  image.fill(Background);
  for (int view = 0; view < ViewCount; ++view) {
    const SheetRect &r = layout.views[std::size_t(view)];
    const ViewScan scan(b, view, layer);
    const ConstViewPixels pixels = b.ViewBuffer(view, layer);
    for (int y = 0; y < scan.Height(); ++y)
      for (int x = 0; x < scan.Width(); ++x)
        image.setPixel(r.x + x, r.y + y,
                       Faded(DisplayColor(pixels.At(x, scan.Top() + y), NightMode::Daylight)));
    // The comparison reports buffer coordinates, while the sheet starts a view at scan.Top(). With
    // a top of 10 and r.y of 100, a change in buffer row 12 is marked in picture row 102. Changes
    // outside the rectangle that `b` has on the sheet are left out, so they cannot spill into a
    // neighbouring view; this can happen where the vehicle in `a` is larger.
    DifferenceOf(a.ViewBuffer(view, layer), pixels, [&](int x, int y) {
      if (r.Contains(r.x + x, r.y + y - scan.Top()))
        image.setPixel(r.x + x, r.y + y - scan.Top(), Changed);
    });
  }
  return image;
}

// The vehicle the options name in `doc`, which the user named `given`;
// null, with the reason on stderr, when it has none there or not the layer.
const TVehicle *NamedVehicle(const TDocument &doc, const QString &given, const ToolArgs &args) {
  const auto fleet = std::size_t(args.Number(FleetName));
  const auto vehicle = std::size_t(args.Number(VehicleName));
  const int layer = args.Number(LayerName);
  // Has to come before the vehicle check, which indexes Fleets with this number.
  if (fleet >= doc.Fleets.size()) {
    Fail(QStringLiteral("%1 has no fleet %2").arg(given).arg(fleet));
    return nullptr;
  }
  if (vehicle >= doc.Fleets[fleet]->Vehicles.size()) {
    Fail(QStringLiteral("fleet %1 of %2 has no vehicle %3").arg(fleet).arg(given).arg(vehicle));
    return nullptr;
  }
  // The document keeps ownership, so the pointer is good only while `doc` lives.
  const TVehicle *found = doc.Fleets[fleet]->Vehicles[vehicle].get();
  if (!found->LayerPresent(layer)) {
    Fail(QStringLiteral("vehicle %1 of fleet %2 of %3 has no layer %4")
             .arg(vehicle)
             .arg(fleet)
             .arg(given)
             .arg(layer));
    return nullptr;
  }
  return found;
}

int WritePicture(const TDocument &a, const TDocument &b, const ToolArgs &args) {
  const QString output = args.Text(PngOption);
  const TVehicle *va = NamedVehicle(a, args.Argument(0), args);
  // Looked up only once the first is found, so a number that fits neither document is reported
  // once.
  const TVehicle *vb = va ? NamedVehicle(b, args.Argument(1), args) : nullptr;
  if (!vb)
    return ExitTrouble;
  // Encoded in memory first, so that a failed encoding leaves the output untouched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(DifferencePicture(*va, *vb, args.Number(LayerName)))) {
    Fail(QStringLiteral("cannot write %1: %2").arg(output, writer.errorString()));
    return ExitTrouble;
  }
  return WriteOutput(output, bytes) == ExitOk ? ExitOk : ExitTrouble;
}

int Run(const ToolArgs &args) {
  // Asks whether the option was given, not for its value: 0 is a valid fleet and vehicle number
  // and could not tell the two cases apart.
  const bool picture = args.values.contains(QLatin1String(PngOption));
  const bool fleet = args.values.contains(QLatin1String(FleetName));
  const bool vehicle = args.values.contains(QLatin1String(VehicleName));
  if (args.Argument(0) == u'-' && args.Argument(1) == u'-')
    return UsageError(DiffCommand, QStringLiteral("standard input holds one document: A.kwy and "
                                                  "B.kwy cannot both be -"));
  if (picture && !(fleet && vehicle))
    return UsageError(DiffCommand, QStringLiteral("--png needs --fleet and --vehicle"));
  if (!picture && (fleet || vehicle))
    return UsageError(DiffCommand, QStringLiteral("--fleet and --vehicle go with --png"));
  // Settled before the documents are read, so that a wrong call ends without that work.
  if (picture && OutputIsTerminal(args.Text(PngOption)))
    return UsageError(DiffCommand,
                      QStringLiteral("%1 is a terminal; the picture goes to a file "
                                     "or a pipe")
                          .arg(args.Text(PngOption) == u'-' ? QStringLiteral("standard output")
                                                            : args.Text(PngOption)));
  const auto a = OpenDocumentOrReport(args.Argument(0));
  // Null also when `a` could not be opened, so the one test below covers both documents.
  const auto b = a ? OpenDocumentOrReport(args.Argument(1)) : nullptr;
  if (!b)
    return ExitTrouble;
  if (picture && WritePicture(*a, *b, args) != ExitOk)
    return ExitTrouble;
  const QStringList lines = DocumentDifferences(*a, *b);
  // The picture may take standard output; the list then stays off it.
  if (!(picture && args.Text(PngOption) == u'-')) {
    // Equal documents print nothing at all, not even an empty line.
    const QByteArray text = lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
    WriteStandardOutput(text);
  }
  // The second code is the one for trouble, as a failed write to standard output must not pass for
  // 0 or 1.
  return FinishStandardOutput(lines.isEmpty() ? ExitSame : ExitDifferent, ExitTrouble);
}

const ToolArgument Arguments[] = {
    {"A.kwy", "the first document; - reads it from standard input", Dash::StandardInput},
    {"B.kwy", "the second document; - reads it from standard input", Dash::StandardInput}};

// Run demands fleet and vehicle together with the picture, so they have no default here; the layer
// falls back to LayerNormal.
const ToolOption Options[] = {
    TextOption(PngOption, "OUT.png", OptionUse::Optional,
               "also paint one vehicle's changed pixels over a faded copy of its views; - "
               "writes it to standard output instead of the list",
               Dash::StandardOutput),
    {.name = FleetName,
     .description = "with --png: the vehicle's fleet, from 0, in both documents",
     .kind = OptionKind::Number,
     .valueName = "F",
     .low = 0,
     .high = 0xFFFF},
    {.name = VehicleName,
     .description = "with --png: the vehicle in the fleet, from 0",
     .kind = OptionKind::Number,
     .valueName = "V",
     .low = 0,
     .high = 0xFFFF},
    OptionalNumber(LayerName, "L", 0, LayerCount - 1, LayerNormal,
                   "with --png: 0 zoom 4, 1 zoom 2, 2 the normal scale"),
};

} // namespace

const ToolCommand DiffCommand = {
    "diff",
    "Lists what differs between two documents: the information text, fleets added, removed "
    "or renamed, and per vehicle its sizes, flags, steam points, texts and, per layer and "
    "view, the number of changed pixels and the rectangle that holds them. Exit status 0 "
    "when they are the same, 1 when they differ, 2 on trouble.",
    Arguments,
    Options,
    Run,
    "Exit status: 0 the documents are the same, 1 they differ, 2 trouble (a document that\n"
    "cannot be read, a picture that cannot be written, a usage error).\n"};

} // namespace kwy::tool
