/*
 * Redraws one layer from another, for a single vehicle or for each vehicle that has the source
 * layer, and saves the document. Run settles everything that depends on the options alone before
 * it opens the document, then hands the vehicles one by one to ScaleVehicle, which tries each
 * change on a copy first. The save comes last, so a refusal on any vehicle ends the command with
 * no file written, even when earlier vehicles were already redrawn in memory.
 */
#include "core/platform/path_compare.h"
#include "core/save/document_save.h"
#include "core/scaling/layer_scaling.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

#include <QFileInfo>

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand ScaleCommand;

namespace {

constexpr char FromName[] = "from";
constexpr char ToName[] = "to";
constexpr char MethodName[] = "method";
constexpr char AllFlag[] = "all";
constexpr char OutputOption[] = "o";
constexpr char ForceFlag[] = "force";
// Lies outside the 0 to 0xFFFF that --fleet and --vehicle accept, so it cannot be mistaken for a
// number the user gave.
constexpr int Absent = -1;

struct NamedMethod {
  const char *name;
  ScaleMethod method;
};
// The names are repeated in the unknown-method message in Run and in the help of --method, and the
// direction messages list them too; a new entry has to be added there as well.
constexpr NamedMethod Methods[] = {{"double", ScaleMethod::Doubled},
                                   {"smooth", ScaleMethod::Smooth},
                                   {"majority", ScaleMethod::Majority},
                                   {"topleft", ScaleMethod::TopLeft}};

// The method named, or the smoothing one of the direction the layers go.
std::optional<ScaleMethod> MethodOf(const ToolArgs &args, int from, int to) {
  const QString given = args.Text(MethodName);
  // An empty name counts as none given. Equal layers end up with Majority here, which does no harm
  // because Run refuses them right after.
  if (given.isEmpty())
    return LayerScale(to) > LayerScale(from) ? ScaleMethod::Smooth : ScaleMethod::Majority;
  for (const NamedMethod &m : Methods)
    if (given == QLatin1String(m.name))
      return m.method;
  // The comparison is case-sensitive, so "Smooth" ends here too, and Run turns the empty result
  // into a usage error.
  return std::nullopt;
}

QString ProblemText(LayerScaleProblem problem, int from, int to) {
  switch (problem) {
  case LayerScaleProblem::None: break;
  case LayerScaleProblem::SameLayer: return QStringLiteral("--from and --to name the same layer");
  case LayerScaleProblem::LayerMissing: return QStringLiteral("it has no layer %1").arg(from);
  case LayerScaleProblem::WrongDirection:
    return QStringLiteral("double and smooth scale up, majority and topleft down");
  case LayerScaleProblem::SizesDiffer:
    return QStringLiteral("the sizes of layer %1 are not those of layer %2 scaled; "
                          "they were changed by hand")
        .arg(to)
        .arg(from);
  }
  return {};
}

// Redraws one vehicle's layer `to` from `from`, adding a missing zoom layer
// as the editor adds one; a refusal is reported and changes nothing.
bool ScaleVehicle(TVehicle &vehicle, int fleet, int number, int from, int to, ScaleMethod method) {
  // When the source layer is missing or both layers are the same, nothing is added and the check
  // below judges the vehicle as it stands.
  const bool add = from != to && vehicle.LayerPresent(from) && !vehicle.LayerPresent(to);
  // The check runs on a copy that already has the missing layer, so the real vehicle gains it only
  // once the check has passed.
  TVehicle probe = vehicle;
  if (add)
    probe.CreateLayer(to);
  const LayerScaleProblem problem = CheckLayerScaling(probe, from, to, method);
  if (problem != LayerScaleProblem::None) {
    Fail(QStringLiteral("vehicle %1 of fleet %2: %3")
             .arg(number)
             .arg(fleet)
             .arg(ProblemText(problem, from, to)));
    return false;
  }
  if (add)
    vehicle.CreateLayer(to);
  ScaleLayer(vehicle, from, to, method, AllViews);
  return true;
}

int Run(const ToolArgs &args) {
  const int fleet = args.Number(FleetName), number = args.Number(VehicleName);
  const bool all = args.Flag(AllFlag);
  // Exactly one way of choosing is allowed. With --all, either number makes both sides true and is
  // refused; with nothing given both sides are false and that is refused too. A lone --fleet
  // passes the first test and is caught by the second.
  if (all == (fleet != Absent || number != Absent) ||
      (!all && (fleet == Absent || number == Absent))) {
    std::fputs("kwytool scale: give --fleet and --vehicle, or --all\n", stderr);
    return ExitUsage;
  }
  const int from = args.Number(FromName), to = args.Number(ToName);
  const auto method = MethodOf(args, from, to);
  if (!method) {
    std::fprintf(stderr, "kwytool scale: unknown --method %s (double, smooth, majority, topleft)\n",
                 qPrintable(args.Text(MethodName)));
    return ExitUsage;
  }

  // This holds for the whole document, so it is tested before the file is read and ends with the
  // usage status instead of a file error. For example, --from 2 --to 0 goes from the normal scale
  // up to zoom 4, so topleft is refused.
  if (from == to || ScalesUp(*method) != (LayerScale(to) > LayerScale(from))) {
    std::fputs(from == to
                   ? "kwytool scale: --from and --to name the same layer\n"
                   : "kwytool scale: double and smooth scale up, majority and topleft down\n",
               stderr);
    return ExitUsage;
  }

  const QString &given = args.Argument(0);
  const auto doc = OpenDocumentOrReport(given);
  if (!doc)
    return ExitFailure;
  const QString target = args.Text(OutputOption);
  const QString output = QFileInfo(target).absoluteFilePath();
  // Decided on the absolute path before any layer is redrawn; it guards against overwriting the
  // input without --force and later picks the kind of save.
  const bool inPlace = SamePath(output, doc->FileName);
  if (inPlace && !args.Flag(ForceFlag))
    return Fail(QStringLiteral("%1 is the document read; --force writes over it").arg(target));

  if (all) {
    for (std::size_t f = 0; f < doc->Fleets.size(); ++f)
      for (std::size_t v = 0; v < doc->Fleets[f]->Vehicles.size(); ++v) {
        TVehicle &vehicle = *doc->Fleets[f]->Vehicles[v];
        // A vehicle without the source layer has nothing to scale.
        if (vehicle.LayerPresent(from) && !ScaleVehicle(vehicle, int(f), int(v), from, to, *method))
          return ExitFailure;
      }
  } else {
    // The option's range only keeps the number within 0 to 0xFFFF, so the real count is checked
    // here. The cast cannot see a negative value, as Absent was ruled out for this branch at the
    // top.
    if (std::size_t(fleet) >= doc->Fleets.size())
      return Fail(QStringLiteral("%1 has no fleet %2").arg(GivenName(given)).arg(fleet));
    const auto &vehicles = doc->Fleets[std::size_t(fleet)]->Vehicles;
    if (std::size_t(number) >= vehicles.size())
      return Fail(QStringLiteral("fleet %1 has no vehicle %2").arg(fleet).arg(number));
    if (!ScaleVehicle(*vehicles[std::size_t(number)], fleet, number, from, to, *method))
      return ExitFailure;
  }
  // The layers were changed directly on the vehicles, so the document is marked by hand before the
  // save. With --all this happens even if no vehicle had the source layer.
  doc->Modified = true;
  return SaveExitCode(inPlace ? SaveDocument(*doc) : SaveDocumentAs(*doc, output), *doc, target);
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

// --fleet and --vehicle are optional to the parser because --all replaces them; Run enforces which
// combinations are valid.
const ToolOption Options[] = {
    OptionalNumber(FleetName, "F", 0, 0xFFFF, Absent, "the fleet, from 0"),
    OptionalNumber(VehicleName, "V", 0, 0xFFFF, Absent, "the vehicle in the fleet, from 0"),
    FlagOption(AllFlag, "every vehicle of the document that has the layer --from"),
    RequiredNumber(FromName, "L", 0, LayerCount - 1,
                   "the layer drawn from: 0 zoom 4, 1 zoom 2, 2 the normal scale"),
    RequiredNumber(ToName, "L", 0, LayerCount - 1, "the layer redrawn, added when missing"),
    TextOption(MethodName, "M", OptionUse::Optional,
               "double or smooth (Scale2x) up, majority or topleft down; "
               "smooth or majority when left out"),
    TextOption(OutputOption, "OUT.kwy", OptionUse::Required,
               "the document to write, as Save As does; DOC itself only with --force"),
    FlagOption(ForceFlag, "let OUT be DOC itself"),
};

} // namespace

const ToolCommand ScaleCommand = {
    "scale",
    "Redraws one layer of a vehicle, or of every vehicle, from another of its layers, with a "
    "pixel-art scaler that keeps every word (colour and type), and saves the document; nothing "
    "is written when a vehicle's sizes do not follow the layers' relation.",
    Arguments, Options, Run};

} // namespace kwy::tool
