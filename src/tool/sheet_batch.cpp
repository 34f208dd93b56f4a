/*
 * Turns a fleet, vehicle and layer into a sheet's base name and back, and decides whether a
 * command line picks one vehicle or all of them. Both directions must keep to one spelling of the
 * numbers, so that a picture is found again under the name it was written with. The selection
 * check goes by which options are present, so it needs options without a fallback.
 */
#include "tool/sheet_batch.h"

#include "core/model/vehicle.h"
#include "tool/command_line.h"
#include "tool/vehicle_options.h"

#include <QRegularExpression>

namespace kwy::tool {

QString BatchSheetName(const BatchSheet &sheet) {
  return QStringLiteral("%1-%2-%3").arg(sheet.fleet).arg(sheet.vehicle).arg(sheet.layer);
}

std::optional<BatchSheet> BatchSheetOf(const QString &fileName) {
  // Numbers as BatchSheetName writes them: no sign, no leading zero.
  static const QRegularExpression name(
      QStringLiteral("^(0|[1-9][0-9]{0,4})-(0|[1-9][0-9]{0,4})-([0-9])\\.png$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = name.match(fileName);
  if (!match.hasMatch() || fileName.endsWith(QLatin1String(".types.png"), Qt::CaseInsensitive))
    return std::nullopt;
  // At most five digits each, so toInt cannot overflow: "0-12-2.PNG" gives fleet 0, vehicle 12,
  // layer 2.
  const BatchSheet sheet{match.captured(1).toInt(), match.captured(2).toInt(),
                         match.captured(3).toInt()};
  // The pattern lets any single digit through as the layer, so the range is checked here.
  if (sheet.layer >= LayerCount)
    return std::nullopt;
  return sheet;
}

std::optional<int> RefuseMixedSelection(const ToolCommand &command, const ToolArgs &args) {
  const bool fleet = args.values.contains(QLatin1String(FleetName));
  const bool vehicle = args.values.contains(QLatin1String(VehicleName));
  const bool layer = args.values.contains(QLatin1String(LayerName));
  if (args.Flag(AllFlag) && (fleet || vehicle || layer))
    return UsageError(command, QStringLiteral("--all takes every vehicle and layer; it goes "
                                              "without --fleet, --vehicle and --layer"));
  // One of the two without the other is refused as well, with or without --layer.
  if (!args.Flag(AllFlag) && !(fleet && vehicle))
    return UsageError(command, QStringLiteral("--fleet F and --vehicle V, or --all, are needed"));
  return std::nullopt;
}

} // namespace kwy::tool
