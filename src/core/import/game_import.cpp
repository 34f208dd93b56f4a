/*
 * Copies a catalogue vehicle and, for each scale whose alternative is chosen, swaps its zoom layer
 * for the one in the installation's alternative file.
 */
#include "core/import/game_import.h"

#include "core/files/zoom_file.h"
#include "core/import/game_paths.h"

namespace kwy {

std::unique_ptr<TVehicle> ImportCopy(const TVehicle &source, const QString &folder,
                                     std::uint16_t set, ZoomChoice choice) {
  auto copy = std::make_unique<TVehicle>(source);
  const bool alternative[ZoomLayerCount] = {choice.alternative4, choice.alternative2};
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    if (!alternative[layer])
      continue;
    // Freed before the lookup, so a missing file leaves no layer instead of the standard one.
    copy->FreeLayer(layer);
    if (const std::optional<QString> path =
            FindAlternativeZoomFile(folder, set, source.Number, layer))
      ReadZoomFile(*copy, *path, layer);
  }
  return copy;
}

} // namespace kwy
