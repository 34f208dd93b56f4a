#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <QTextStream>

namespace kwy::tool {

extern const ToolCommand InfoCommand;

namespace {

struct NamedFlag {
  std::uint32_t bit;
  const char *name;
};

constexpr NamedFlag FlagNames[] = {
    {FlagSingleEnded, "single-ended"},
    {FlagRev, "rev"},
    {FlagLwx, "lwx"},
    {FlagExtraFrontRear, "extra-front-rear"},
    {FlagRunCoded, "run-coded"},
    {FlagExtraSide, "extra-side"},
    {FlagDoorsRight, "doors-right"},
    {FlagDoorsLeft, "doors-left"},
    {FlagMotorized, "motorized"},
};

// "0x8201 (single-ended run-coded motorized)", other bits as "+0x...".
QString FlagsText(std::uint32_t flags) {
  QStringList names;
  std::uint32_t rest = flags;
  for (const NamedFlag &f : FlagNames)
    if (flags & f.bit) {
      names << QLatin1String(f.name);
      rest &= ~f.bit;
    }
  if (rest)
    names << QStringLiteral("+0x%1").arg(rest, 0, 16);
  return QStringLiteral("0x%1 (%2)").arg(flags, 0, 16).arg(names.join(u' '));
}

QString SizesText(const TVehicle &v, int layer) {
  return QStringLiteral("length %1, side height %2, width %3, front height %4")
      .arg(v.Length * LayerScale(layer))
      .arg(v.SideHeight[layer])
      .arg(v.Width[layer])
      .arg(v.FrontHeight[layer]);
}

void PrintVehicle(QTextStream &out, int index, const TVehicle &v) {
  out << "    vehicle " << index << " \"" << v.Info[0] << "\": " << SizesText(v, LayerNormal)
      << ", flags " << FlagsText(v.Flags[LayerNormal]) << '\n';
  for (int k = 1; k < InfoCount; ++k)
    if (!v.Info[k].isEmpty())
      out << "      info " << k << ": " << v.Info[k] << '\n';
  if (v.SteamCount > 0) {
    out << "      steam:";
    for (int p = 0; p < v.SteamCount && p < MaxSteamPoints; ++p)
      out << " (" << v.Steam[3 * p] << ", " << v.Steam[3 * p + 1] << ", " << v.Steam[3 * p + 2]
          << ')';
    out << '\n';
  }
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
