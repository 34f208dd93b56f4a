/*
 * Compares two documents and returns the differences as lines of text, reading the first as the
 * old state and the second as the new. Fleets are paired first, by name and then by position; the
 * vehicles of a pair are matched by index, and each matched pair is compared field by field, layer
 * by layer and view by view. The helpers append to one shared list, so the order of the calls is
 * the order of the report.
 */
#include "tool/document_diff.h"

#include "core/codec/view_scan.h"
#include "core/pixels/view_difference.h"
#include "tool/vehicle_text.h"

#include <optional>
#include <vector>

namespace kwy::tool {

namespace {

QString Quoted(const QString &text) { return u'"' + text + u'"'; }

QString FleetLabel(std::size_t index, const TFleet &fleet) {
  return QStringLiteral("fleet %1 %2").arg(index).arg(Quoted(fleet.Name));
}

// The fleets of `b` in order, each with the fleet of `a` it pairs with.
std::vector<std::optional<std::size_t>> PairFleets(const TDocument &a, const TDocument &b) {
  // Indexed by the fleets of `b`; an entry left empty means the fleet has no counterpart and is
  // reported as added.
  std::vector<std::optional<std::size_t>> pairs(b.Fleets.size());
  std::vector<bool> taken(a.Fleets.size(), false);
  // Each fleet of `a` is used once, so fleets that share a name pair up in their order.
  for (std::size_t j = 0; j < b.Fleets.size(); ++j)
    for (std::size_t i = 0; i < a.Fleets.size(); ++i)
      if (!taken[i] && a.Fleets[i]->Name == b.Fleets[j]->Name) {
        pairs[j] = i;
        taken[i] = true;
        break;
      }
  // The fleets left over pair in order, which shows a rename as a rename and not as a removal and
  // an addition. With A, B, C against C, D, A, the names pair C with 2 and A with 0; D then skips
  // the taken 0, gets 1 and is reported as renamed from B.
  std::size_t next = 0;
  for (std::size_t j = 0; j < b.Fleets.size(); ++j) {
    if (pairs[j])
      continue;
    while (next < a.Fleets.size() && taken[next])
      ++next;
    if (next == a.Fleets.size())
      break;
    pairs[j] = next;
    taken[next] = true;
  }
  return pairs;
}

// Appends "WHAT A -> B" to `lines` when the values differ.
template <typename T>
void Compare(QStringList &lines, const QString &prefix, const QString &what, const T &a,
             const T &b) {
  if (a != b)
    lines << QStringLiteral("%1: %2 %3 -> %4").arg(prefix, what).arg(a).arg(b);
}

void CompareLayerPixels(QStringList &lines, const QString &prefix, const TVehicle &a,
                        const TVehicle &b, int layer) {
  for (int view = 0; view < ViewCount; ++view) {
    const ViewDifference difference =
        DifferenceOf(a.ViewBuffer(view, layer), b.ViewBuffer(view, layer));
    if (difference.count == 0)
      continue;
    // In the view as the editor's box shows the second vehicle's extent.
    const int top = ViewScan(b, view, layer).Top();
    // Rows are given relative to the top found in the second vehicle's view: with a top of 40, a
    // change in row 43 is shown as y 3. A change above that top gives a negative y.
    const PixelRect &r = difference.bounds;
    lines << QStringLiteral("%1: layer %2 view %3: %4 pixel(s) changed in x %5-%6, y %7-%8")
                 .arg(prefix)
                 .arg(layer)
                 .arg(view)
                 .arg(difference.count)
                 .arg(r.xMin)
                 .arg(r.xMax)
                 .arg(r.yMin - top)
                 .arg(r.yMax - top);
  }
}

void CompareVehicles(QStringList &lines, const QString &prefix, const TVehicle &a,
                     const TVehicle &b) {
  Compare(lines, prefix, QStringLiteral("number"), a.Number, b.Number);
  Compare(lines, prefix, QStringLiteral("length"), a.Length, b.Length);
  for (int k = 0; k < InfoCount; ++k)
    Compare(lines, prefix, QStringLiteral("info %1").arg(k), Quoted(a.Info[k]), Quoted(b.Info[k]));
  // A count of zero reads as "none" whatever the other steam fields hold, so leftovers in them are
  // not reported.
  const auto steam = [](const TVehicle &v) {
    return v.SteamCount > 0 ? SteamText(v) : QStringLiteral("none");
  };
  Compare(lines, prefix, QStringLiteral("steam"), steam(a), steam(b));
  // Counts down so that the normal scale comes first and the zoom layers after it.
  for (int layer = LayerCount - 1; layer >= 0; --layer) {
    const auto l = std::size_t(layer);
    const QString what = QStringLiteral("layer %1").arg(layer);
    // A layer that only one side has gets a single line; its sizes, flags and pixels have nothing
    // to be compared with.
    if (a.LayerPresent(layer) != b.LayerPresent(layer)) {
      lines << QStringLiteral("%1: %2 %3")
                   .arg(prefix, what,
                        b.LayerPresent(layer) ? QStringLiteral("added")
                                              : QStringLiteral("removed"));
      continue;
    }
    // Both sides agree on presence by now, so testing one of them is enough to skip a layer that
    // neither has.
    if (!b.LayerPresent(layer))
      continue;
    Compare(lines, prefix, what + QStringLiteral(" side height"), a.SideHeight[l], b.SideHeight[l]);
    Compare(lines, prefix, what + QStringLiteral(" width"), a.Width[l], b.Width[l]);
    Compare(lines, prefix, what + QStringLiteral(" front height"), a.FrontHeight[l],
            b.FrontHeight[l]);
    Compare(lines, prefix, what + QStringLiteral(" flags"), FlagsText(a.Flags[l]),
            FlagsText(b.Flags[l]));
    if (layer != LayerNormal)
      Compare(lines, prefix, what + QStringLiteral(" text"), Quoted(a.ZoomText[l]),
              Quoted(b.ZoomText[l]));
    CompareLayerPixels(lines, prefix, a, b, layer);
  }
}

void CompareFleets(QStringList &lines, std::size_t ia, const TFleet &a, std::size_t ib,
                   const TFleet &b) {
  const QString label = FleetLabel(ib, b);
  if (a.Name != b.Name)
    lines << QStringLiteral("%1: renamed from %2").arg(label, Quoted(a.Name));
  // A fleet that merely shifted also counts as moved: with one inserted before it, the old fleet 0
  // is reported as moved from 0.
  if (ia != ib)
    lines << QStringLiteral("%1: moved from %2").arg(label).arg(ia);
  // Vehicles pair by index alone. If one is inserted at the front, each later one is compared with
  // its former neighbour and the last is reported as added.
  const std::size_t common = std::min(a.Vehicles.size(), b.Vehicles.size());
  for (std::size_t v = 0; v < b.Vehicles.size(); ++v) {
    const QString vehicle =
        QStringLiteral("%1 vehicle %2 %3").arg(label).arg(v).arg(Quoted(b.Vehicles[v]->Info[0]));
    if (v < common)
      CompareVehicles(lines, vehicle, *a.Vehicles[v], *b.Vehicles[v]);
    else
      lines << vehicle + QStringLiteral(": added");
  }
  // The index is the vehicle's place in the old fleet, while the label names the new one.
  for (std::size_t v = common; v < a.Vehicles.size(); ++v)
    lines << QStringLiteral("%1 vehicle %2 %3: removed")
                 .arg(label)
                 .arg(v)
                 .arg(Quoted(a.Vehicles[v]->Info[0]));
}

// Taken by value because the line ends are changed in place; without that, each line from a CRLF
// text would keep a stray carriage return. An empty text gives one empty line.
QStringList TextLines(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text.split(u'\n');
}

} // namespace

QStringList DocumentDifferences(const TDocument &a, const TDocument &b) {
  QStringList lines;
  if (a.InfoText != b.InfoText) {
    lines << QStringLiteral("info text changed");
    // Both texts are listed whole, the old one first, without matching up the lines they share.
    for (const QString &line : TextLines(a.InfoText))
      lines << QStringLiteral("  - ") + line;
    for (const QString &line : TextLines(b.InfoText))
      lines << QStringLiteral("  + ") + line;
  }
  const std::vector<std::optional<std::size_t>> pairs = PairFleets(a, b);
  // Indexed by the fleets of `a`, the reverse view of `pairs`; what stays false after the loop was
  // removed, and is listed last.
  std::vector<bool> paired(a.Fleets.size(), false);
  for (std::size_t j = 0; j < b.Fleets.size(); ++j) {
    if (!pairs[j]) {
      lines << FleetLabel(j, *b.Fleets[j]) + QStringLiteral(": added");
      continue;
    }
    paired[*pairs[j]] = true;
    CompareFleets(lines, *pairs[j], *a.Fleets[*pairs[j]], j, *b.Fleets[j]);
  }
  for (std::size_t i = 0; i < a.Fleets.size(); ++i)
    if (!paired[i])
      lines << FleetLabel(i, *a.Fleets[i]) + QStringLiteral(": removed");
  return lines;
}

} // namespace kwy::tool
