/*
 * Reads the arguments of both sheet commands in one pass, with options and positional names in any
 * order. The direction decides whether the two import flags are known and how many names are
 * expected. Any fault gives an empty result without a message, so reporting is left to the caller.
 */
#include "tool/sheet_tool.h"

#include "tool/game_tool.h" // ParseNumber

namespace kwy::tool {

std::optional<SheetToolArgs> ParseSheetArgs(const QStringList &args, SheetDirection direction) {
  const bool importing = direction == SheetDirection::Import;
  SheetToolArgs r;
  bool fleetGiven = false, vehicleGiven = false, layerGiven = false;
  struct Number {
    const char *name;
    int *value;
    bool *given;
    int high;
  };
  // Each row ties an option to its field, its seen-flag and its highest value; the lowest is 0 for
  // all. Thus --fleet 65535 is accepted and 65536 refused.
  const Number numbers[] = {{"--fleet", &r.fleet, &fleetGiven, 0xFFFF},
                            {"--vehicle", &r.vehicle, &vehicleGiven, 0xFFFF},
                            {"--layer", &r.layer, &layerGiven, LayerCount - 1}};
  QStringList positional;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == QLatin1String("-o")) {
      if (!hasValue || !r.output.isEmpty())
        return std::nullopt;
      r.output = args[++i];
      continue;
    }
    // In an export these two fall through to the number lookup, match no row and are refused.
    if (importing && (arg == QLatin1String("--threshold") || arg == QLatin1String("--force"))) {
      bool &flag = arg == QLatin1String("--force") ? r.force : r.threshold;
      if (flag)
        return std::nullopt;
      flag = true;
      continue;
    }
    if (arg.startsWith(QLatin1Char('-'))) {
      const Number *number = nullptr;
      for (const Number &n : numbers)
        if (arg == QLatin1String(n.name))
          number = &n;
      if (!number || *number->given || !hasValue)
        return std::nullopt;
      // The next argument is taken as the value even if it starts with a dash.
      const auto value = ParseNumber(args[++i], 0, number->high);
      if (!value)
        return std::nullopt;
      *number->value = *value;
      *number->given = true;
      continue;
    }
    positional.append(arg);
  }
  if (positional.size() != (importing ? 2 : 1) || r.output.isEmpty() || !fleetGiven ||
      !vehicleGiven)
    return std::nullopt;
  r.document = positional[0];
  if (importing)
    r.sheet = positional[1];
  return r;
}

} // namespace kwy::tool
