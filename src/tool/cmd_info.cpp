#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_text.h"

#include <QTextStream>

namespace kwy::tool {

extern const ToolCommand InfoCommand;

namespace {

void PrintVehicle(QTextStream &out, int index, const TVehicle &v) {
  out << "    vehicle " << index << " \"" << v.Info[0] << "\": " << SizesText(v, LayerNormal)
      << ", flags " << FlagsText(v.Flags[LayerNormal]) << '\n';
  for (int k = 1; k < InfoCount; ++k)
    if (!v.Info[k].isEmpty())
      out << "      info " << k << ": " << v.Info[k] << '\n';
  if (v.SteamCount > 0)
    out << "      steam: " << SteamText(v) << '\n';
  for (int layer : {LayerZoom2, LayerZoom4}) {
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

int Run(const ToolArgs &args) {
  const auto doc = OpenDocumentOrReport(args.Argument(0));
  if (!doc)
    return ExitFailure;
  QTextStream out(stdout);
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
    for (std::size_t v = 0; v < fleet.Vehicles.size(); ++v)
      PrintVehicle(out, int(v), *fleet.Vehicles[v]);
  }
  return ExitOk;
}

const ToolArgument Arguments[] = {
    {"DOC.kwy", "the document; - reads it from standard input (without zoom files)",
     Dash::StandardInput}};

} // namespace

const ToolCommand InfoCommand = {
    "info",
    "Prints a summary: information text, fleets, vehicles with sizes, flags and zoom layers.",
    Arguments,
    {},
    Run};

} // namespace kwy::tool
