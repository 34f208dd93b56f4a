#include "core/platform/standard_streams.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_text.h"

#include "core/codec/view_scan.h"

#include <QCryptographicHash>
#include <QTextStream>

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand InfoCommand;

namespace {

constexpr char TextconvFlag[] = "textconv";
constexpr int DigestDigits = 16;

// What a summary covers: the document with its zoom files, or, for a
// textconv driver, the document file alone with its views' digests.
enum class Summary { Document, FileAlone };

void PrintVehicle(QTextStream &out, int index, const TVehicle &v, Summary summary) {
  out << "    vehicle " << index << " \"" << v.Info[0] << "\": " << SizesText(v, LayerNormal)
      << ", flags " << FlagsText(v.Flags[LayerNormal]) << '\n';
  for (int k = 1; k < InfoCount; ++k)
    if (!v.Info[k].isEmpty())
      out << "      info " << k << ": " << v.Info[k] << '\n';
  if (v.SteamCount > 0)
    out << "      steam: " << SteamText(v) << '\n';
  // The zoom layers live in files of their own, which a file alone lacks.
  for (int layer : {LayerZoom2, LayerZoom4}) {
    if (summary == Summary::FileAlone)
      break;
    out << "      zoom " << LayerScale(layer) << ": ";
    if (!v.ZoomPresent[layer]) {
      out << "absent\n";
      continue;
    }
    out << SizesText(v, layer) << ", flags " << FlagsText(v.Flags[layer]);
    if (!v.ZoomText[layer].isEmpty())
      out << ", text \"" << v.ZoomText[layer] << '"';
    out << '\n';
  }
}

// A digest of the words of a view's extent, short enough for a line and
// long enough that two views that differ never share it in practice.
QString ViewDigest(const TVehicle &v, int view, int layer) {
  const ViewScan scan(v, view, layer);
  const ConstViewPixels pixels = v.ViewBuffer(view, layer);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < scan.Height(); ++y)
    for (int x = 0; x < scan.Width(); ++x) {
      const PixelWord w = pixels.At(x, scan.Top() + y);
      const char bytes[4] = {char(w), char(w >> 8), char(w >> 16), char(w >> 24)};
      hash.addData(QByteArrayView(bytes, 4));
    }
  return QString::fromLatin1(hash.result().toHex().left(DigestDigits));
}

// The lines of the normal layer's views for --textconv: a view's pixels
// that change change its line.
void PrintViews(QTextStream &out, const TVehicle &v) {
  for (int view = 0; view < ViewCount; ++view)
    out << "      view " << view << ": " << ViewDigest(v, view, LayerNormal) << '\n';
}

int Run(const ToolArgs &args) {
  const bool textconv = args.Flag(TextconvFlag);
  const Summary summary = textconv ? Summary::FileAlone : Summary::Document;
  const auto doc = textconv ? ReadDocumentAloneOrReport(args.Argument(0))
                            : OpenDocumentOrReport(args.Argument(0));
  if (!doc)
    return ExitFailure;
  // Written whole at the end, so that a failed write is the last thing
  // standard output did and its reason is known.
  QString summaryText;
  QTextStream out(&summaryText);
  // A path would differ between the two sides of a comparison.
  if (!textconv)
    out << (doc->FileName.isEmpty() ? GivenName(args.Argument(0)) : doc->FileName) << '\n';
  if (!doc->InfoText.isEmpty()) {
    QString text = doc->InfoText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString &line : text.split(u'\n'))
      out << "  | " << line << '\n';
  }
  out << "  " << doc->Fleets.size() << " fleet(s)\n";
  for (std::size_t f = 0; f < doc->Fleets.size(); ++f) {
    const TFleet &fleet = *doc->Fleets[f];
    out << "  fleet " << f << " \"" << fleet.Name << "\": " << fleet.Vehicles.size()
        << " vehicle(s)\n";
    for (std::size_t v = 0; v < fleet.Vehicles.size(); ++v) {
      PrintVehicle(out, int(v), *fleet.Vehicles[v], summary);
      if (textconv)
        PrintViews(out, *fleet.Vehicles[v]);
    }
  }
  out.flush();
  const QByteArray bytes = summaryText.toUtf8();
  WriteStandardOutput(bytes);
  return ExitOk;
}

const ToolArgument Arguments[] = {
    {"DOC.kwy", "the document; - reads it from standard input (without zoom files)",
     Dash::StandardInput}};

const ToolOption Options[] = {FlagOption(
    TextconvFlag, "for a git textconv driver: the document alone, without its path and zoom "
                  "files, with a digest of each view of the normal layer")};

} // namespace

const ToolCommand InfoCommand = {
    "info",
    "Prints a summary: information text, fleets, vehicles with sizes, flags and zoom layers.",
    Arguments, Options, Run};

} // namespace kwy::tool
