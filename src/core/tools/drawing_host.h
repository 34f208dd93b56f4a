#pragma once

#include "core/model/vehicle.h"
#include "core/tools/tool.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace kwy {

class Prompter;

// What the drawing tools need from the editor window they work in and from
// the tool panel behind it. The editor implements it; the tools keep no
// window of their own, so they run without one in tests.
class DrawingHost {
public:
  virtual ~DrawingHost() = default;

  // The editor window.
  virtual TVehicle &Vehicle() const = 0;
  // The layer shown: 2 normal scale, 1 zoom 2, 0 zoom 4.
  virtual int Layer() const = 0;
  // Screen pixels per vehicle pixel of `layer`.
  virtual int ScreenZoom(int layer) const = 0;
  // The window's display variant (DisplayNormal ... DisplayBoth), which
  // chooses the view each box shows.
  virtual int DisplayMode() const = 0;
  virtual void PaintView(int tag) = 0;
  // Paints box `tag` again after a pen stroke changed only what `area` (in
  // box pixels) shows; the window need bring only that part up to date.
  virtual void PaintViewArea(int tag, const QRect &area) = 0;
  // Paints box `tag` again after a line or rectangle preview changed only
  // what `areas` (in box pixels) show. A window that cannot bring parts up
  // to date paints the whole box.
  virtual void PaintViewAreas(int tag, const std::vector<QRect> &areas) {
    (void)areas;
    PaintView(tag);
  }
  // Reports a change of the vehicle's steam points.
  virtual void MarkModified() = 0;
  // Reports a change of the vehicle's pixels, which the pixel history can
  // take back: the window tells the history before the step closes.
  virtual void MarkPixelsChanged() { MarkModified(); }
  // The left side box shows the steam cursor while a placement click is
  // awaited, and the default cursor afterwards, whatever tool is pressed.
  virtual void SetSteamCursor(bool placing) = 0;
  // The steam points dialog: its selected row (-1 for none), and showing it
  // (modally) again once placement has ended.
  virtual int SteamSelectedRow() const = 0;
  virtual void ShowSteamDialog() = 0;

  // The tool panel.
  virtual Tool CurrentTool() const = 0;
  virtual FillMode CurrentFillMode() const { return FillMode::Area; }
  virtual PixelWord MouseColor(int slot) const = 0;
  virtual void SetMouseColor(int slot, PixelWord word, TypeList list) = 0;
  virtual void UpdateSelectionInfo() = 0;
  virtual bool SingleSelection() const = 0;
  // Every other editor takes over this editor's selection.
  virtual void CopySelectionToAll() = 0;

  virtual Prompter &Prompts() const = 0;
  virtual QString Text(int number) const = 0;
};

} // namespace kwy
