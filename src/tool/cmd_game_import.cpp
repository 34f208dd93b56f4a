/*
 * Copies one vehicle out of an installed game's catalogue to the end of a document's fleet and
 * saves that document in place. Run loads the set and its zoom graphics first and opens the
 * document only after that. Each check that can refuse the request comes before the fleet is
 * changed, so the document's file is not written until the final save.
 */
#include "core/import/game_import.h"
#include "core/import/game_installation.h"
#include "core/save/document_save.h"
#include "tool/game_tool.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <limits>

namespace kwy::tool {

extern const ToolCommand GameImportCommand;

namespace {

constexpr char SetOption[] = "set";
constexpr char VehicleOption[] = "vehicle";
constexpr char IntoOption[] = "into";
constexpr char FleetOption[] = "fleet";
constexpr char Alt2Flag[] = "alt2";
constexpr char Alt4Flag[] = "alt4";

int Run(const ToolArgs &args) {
  const int set = args.Number(SetOption);
  const int row = args.Number(VehicleOption);
  const int fleet = args.Number(FleetOption);
  const QString documentPath = args.Text(IntoOption);

  int exitCode = ExitOk;
  // The out parameter carries the exit code to return when no installation comes back.
  const std::optional<GameInstallationArg> game = OpenGameInstallation(args.Argument(0), exitCode);
  if (!game)
    return exitCode;
  SetVehiclesLoad load = LoadSetVehicles(game->folder, game->texts, std::uint16_t(set));
  if (!load.ok)
    return Fail(QStringLiteral("%1 is not a readable vehicle catalogue").arg(load.path));
  // The option admits numbers from 0, so those below FirstSetNumber are refused here. An
  // unreadable catalogue is reported before this, so that it is not mistaken for a missing set.
  if (set < FirstSetNumber || !load.set.found)
    return Fail(QStringLiteral("the catalogue has no set %1").arg(set));
  const std::vector<std::unique_ptr<TVehicle>> &vehicles = load.set.vehicles;
  // Rows count from 0: in a set of 12 vehicles row 11 is the last and row 12 is refused. The
  // option's lower bound of 0 keeps the cast from wrapping.
  if (std::size_t(row) >= vehicles.size())
    return Fail(QStringLiteral("set %1 has no vehicle row %2").arg(set).arg(row));
  // An archive that cannot be read costs only a warning, and the import goes on. The loop has to
  // run before ImportCopy, which takes its copy from these same vehicles.
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    const ZoomArchiveLoad zoom =
        LoadStandardZoom(game->folder, std::uint16_t(set), layer, vehicles);
    if (!zoom.ok)
      Warn(QStringLiteral("cannot read %1; no standard zoom %2 graphics")
               .arg(zoom.path)
               .arg(LayerScale(layer)));
  }

  const auto doc = OpenDocumentOrReport(documentPath);
  if (!doc)
    return ExitFailure;
  if (std::size_t(fleet) >= doc->Fleets.size())
    return Fail(QStringLiteral("%1 has no fleet %2").arg(documentPath).arg(fleet));
  TFleet &target = *doc->Fleets[std::size_t(fleet)];
  // Tested before the append, so a fleet that already holds exactly MaxVehiclesPerFleet vehicles
  // is refused and stays as it was.
  if (target.Vehicles.size() >= std::size_t(MaxVehiclesPerFleet))
    return Fail(
        QStringLiteral("fleet %1 already holds %2 vehicles").arg(fleet).arg(MaxVehiclesPerFleet));
  target.Vehicles.push_back(ImportCopy(*vehicles[std::size_t(row)], game->folder,
                                       std::uint16_t(set),
                                       {args.Flag(Alt2Flag), args.Flag(Alt4Flag)}));
  // Appending to the vector does not mark the document as changed, so it is done by hand.
  doc->Modified = true;
  return SaveExitCode(SaveDocument(*doc), *doc, documentPath);
}

const ToolArgument Arguments[] = {{"INSTALLDIR", "the folder of an installed game"}};

const ToolOption Options[] = {
    RequiredNumber(SetOption, "S", 0, std::numeric_limits<std::uint16_t>::max(), "the vehicle set"),
    RequiredNumber(VehicleOption, "R", 0, 0xFFFF, "the vehicle row in the set, from 0"),
    FlagOption(Alt2Flag, "take the alternative zoom 2 graphics"),
    FlagOption(Alt4Flag, "take the alternative zoom 4 graphics"),
    TextOption(IntoOption, "DOC.kwy", OptionUse::Required,
               "the document to insert into, saved in place"),
    RequiredNumber(FleetOption, "F", 0, 0xFFFF, "the fleet of the document, from 0"),
};

} // namespace

extern const ToolCommand GameImportCommand = {
    "game-import",
    "Inserts a vehicle of an installed game at the end of a fleet of a document, with the "
    "standard or the alternative zoom graphics.",
    Arguments, Options, Run};

} // namespace kwy::tool
