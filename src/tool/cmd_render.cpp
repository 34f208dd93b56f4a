#include "tool/tool_command.h"

#include "render/paint_view.h"
#include "tool/game_tool.h" // ParseNumber
#include "tool/tool_document.h"

#include <QImage>
#include <QImageWriter>

#include <optional>

namespace kwy::tool {

extern const ToolCommand RenderCommand;

namespace {

struct RenderArgs {
  QString document;
  QString output;
  int fleet = -1;
  int vehicle = -1;
  int layer = LayerNormal;
  int view = 0;
  int night = 0;
  int zoom = 1;
};

std::optional<RenderArgs> ParseArgs(const QStringList &args) {
  RenderArgs r;
  struct Option {
    const char *name;
    int *value;
    int low, high;
  };
  const Option options[] = {
      {"--fleet", &r.fleet, 0, 0xFFFF},
      {"--vehicle", &r.vehicle, 0, 0xFFFF},
      {"--layer", &r.layer, 0, LayerCount - 1},
      {"--view", &r.view, 0, ViewCount - 1},
      {"--night", &r.night, 0, NightModeCount - 1},
      {"--zoom", &r.zoom, 1, 8},
  };
  for (int i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == QLatin1String("-o")) {
      if (!hasValue || !r.output.isEmpty())
        return std::nullopt;
      r.output = args[++i];
      continue;
    }
    if (arg.startsWith(QLatin1Char('-'))) {
      const Option *option = nullptr;
      for (const Option &o : options)
        if (arg == QLatin1String(o.name))
          option = &o;
      if (!option || !hasValue)
        return std::nullopt;
      const auto value = ParseNumber(args[++i], option->low, option->high);
      if (!value)
        return std::nullopt;
      *option->value = *value;
      continue;
    }
    if (!r.document.isEmpty())
      return std::nullopt;
    r.document = arg;
  }
  if (r.document.isEmpty() || r.output.isEmpty() || r.fleet < 0 || r.vehicle < 0)
    return std::nullopt;
  return r;
}

// The view painted as an editor box paints it, without overlays, as an 8-bit
// RGB image.
int Run(const QStringList &args) {
  const auto r = ParseArgs(args);
  if (!r)
    return UsageError(RenderCommand);
  auto opened = OpenVehicleOrReport(r->document, r->fleet, r->vehicle, r->layer);
  if (!opened)
    return ExitFailure;
  const TVehicle &vehicle = *opened->vehicle;
  const QImage image = PaintViewCells(vehicle, r->view, r->layer, r->zoom, NightMode(r->night));
  if (image.isNull())
    return Fail(QStringLiteral("view %1 of layer %2 is empty").arg(r->view).arg(r->layer));
  QImageWriter writer(r->output, "png");
  if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
    return Fail(QStringLiteral("cannot write %1: %2").arg(r->output, writer.errorString()));
  return ExitOk;
}

} // namespace

const ToolCommand RenderCommand = {
    "render",
    "DOC.kwy --fleet F --vehicle V [--layer L] [--view N] [--night M] [--zoom Z] -o OUT.png",
    "paints a view as the editor shows it (layer 2, view 0, daylight, zoom 1 unless given) "
    "into an RGB PNG; night 0 daylight, 1 to 3 the night stages, zoom 1 to 8",
    Run};

} // namespace kwy::tool
