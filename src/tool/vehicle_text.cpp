/*
 * Words vehicle flags, the sizes of one layer and the steam points as single-line texts, reading
 * the vehicle without changing it.
 */
#include "tool/vehicle_text.h"

#include <QStringList>

namespace kwy::tool {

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

} // namespace

QString FlagsText(std::uint32_t flags) {
  QStringList names;
  // Each named bit is cleared from this copy once its name is listed, so unnamed bits survive and
  // print as one hex number; zero flags give "0x0 ()".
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
  // Only the length is a single value scaled to the layer; the other three are stored per layer.
  return QStringLiteral("length %1, side height %2, width %3, front height %4")
      .arg(v.Length * LayerScale(layer))
      .arg(v.SideHeight[layer])
      .arg(v.Width[layer])
      .arg(v.FrontHeight[layer]);
}

QString SteamText(const TVehicle &v) {
  QStringList points;
  // Steam holds flat triples: point 1 reads elements 3, 4 and 5.
  for (int p = 0; p < v.SteamCount && p < MaxSteamPoints; ++p)
    points << QStringLiteral("(%1, %2, %3)")
                  .arg(v.Steam[3 * p])
                  .arg(v.Steam[3 * p + 1])
                  .arg(v.Steam[3 * p + 2]);
  return points.join(u' ');
}

} // namespace kwy::tool
