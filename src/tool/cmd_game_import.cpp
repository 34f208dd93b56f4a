#include "core/import/game_import.h"
#include "core/import/game_installation.h"
#include "tool/game_tool.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <limits>

namespace kwy::tool {

extern const ToolCommand GameImportCommand;

namespace {

const QString SetOption = QStringLiteral("--set");
const QString VehicleOption = QStringLiteral("--vehicle");
const QString IntoOption = QStringLiteral("--into");
const QString FleetOption = QStringLiteral("--fleet");
const QString Alt2Flag = QStringLiteral("--alt2");
const QString Alt4Flag = QStringLiteral("--alt4");

int Run(const QStringList &args) {
  QString dir;
  QHash<QString, QString> values;
  if (!ParseGameArgs(args, {SetOption, VehicleOption, IntoOption, FleetOption},
                     {Alt2Flag, Alt4Flag}, dir, values))
    return UsageError(GameImportCommand);
  const std::optional<int> set =
      ParseNumber(values.value(SetOption), 0, std::numeric_limits<std::uint16_t>::max());
  const std::optional<int> row = ParseNumber(values.value(VehicleOption), 0, 0xFFFF);
  const std::optional<int> fleet = ParseNumber(values.value(FleetOption), 0, 0xFFFF);
  const QString documentPath = values.value(IntoOption);
  if (!set || !row || !fleet || documentPath.isEmpty())
    return UsageError(GameImportCommand);

  int exitCode = ExitOk;
  const std::optional<GameInstallationArg> game = OpenGameInstallation(dir, exitCode);
  if (!game)
    return exitCode;
  SetVehiclesLoad load = LoadSetVehicles(game->folder, game->texts, std::uint16_t(*set));
  if (!load.ok)
    return Fail(QStringLiteral("%1 is not a readable vehicle catalogue").arg(load.path));
  if (*set < FirstSetNumber || !load.set.found)
    return Fail(QStringLiteral("the catalogue has no set %1").arg(*set));
  const std::vector<std::unique_ptr<TVehicle>> &vehicles = load.set.vehicles;
  if (std::size_t(*row) >= vehicles.size())
    return Fail(QStringLiteral("set %1 has no vehicle row %2").arg(*set).arg(*row));
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    const ZoomArchiveLoad zoom =
        LoadStandardZoom(game->folder, std::uint16_t(*set), layer, vehicles);
    if (!zoom.ok)
      Warn(QStringLiteral("cannot read %1; no standard zoom %2 graphics")
               .arg(zoom.path)
               .arg(LayerScale(layer)));
  }

  const auto doc = OpenDocumentOrReport(documentPath);
  if (!doc)
    return ExitFailure;
  if (std::size_t(*fleet) >= doc->Fleets.size())
    return Fail(QStringLiteral("%1 has no fleet %2").arg(documentPath).arg(*fleet));
  TFleet &target = *doc->Fleets[std::size_t(*fleet)];
  if (target.Vehicles.size() >= std::size_t(MaxVehiclesPerFleet))
    return Fail(
        QStringLiteral("fleet %1 already holds %2 vehicles").arg(*fleet).arg(MaxVehiclesPerFleet));
  target.Vehicles.push_back(ImportCopy(*vehicles[std::size_t(*row)], game->folder,
                                       std::uint16_t(*set),
                                       {values.contains(Alt2Flag), values.contains(Alt4Flag)}));
  doc->Modified = true;
  return SaveExitCode(SaveDocument(*doc));
}

} // namespace

extern const ToolCommand GameImportCommand = {
    "game-import", "INSTALLDIR --set S --vehicle R [--alt2] [--alt4] --into DOC.kwy --fleet F",
    "inserts vehicle row R (from 0) of set S of an installed game at the end of fleet F (from 0) "
    "of DOC, with the standard or the alternative (--alt2, --alt4) zoom graphics",
    Run};

} // namespace kwy::tool
