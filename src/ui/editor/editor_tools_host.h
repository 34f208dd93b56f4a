#pragma once

#include "core/tools/drawing_host.h"

namespace kwy {

class TVehicleForm;
class ToolPanel;

// The drawing tools' view of one editor window: its vehicle, layer, zoom and
// boxes, the shared tool panel and the steam points dialog.
class EditorToolsHost : public DrawingHost {
public:
  EditorToolsHost(TVehicleForm &form, ToolPanel &panel) : form_(form), panel_(panel) {}

  TVehicle &Vehicle() const override;
  int Layer() const override;
  int ScreenZoom(int layer) const override;
  int DisplayMode() const override;
  void PaintView(int tag) override;
  void PaintViewArea(int tag, const QRect &area) override;
  void PaintViewAreas(int tag, const std::vector<QRect> &areas) override;
  void MarkModified() override;
  void MarkPixelsChanged() override;
  void SetSteamCursor(bool placing) override;
  int SteamSelectedRow() const override;
  void ShowSteamDialog() override;

  Tool CurrentTool() const override;
  FillMode CurrentFillMode() const override;
  PixelWord MouseColor(int slot) const override;
  void SetMouseColor(int slot, PixelWord word, TypeList list) override;
  void UpdateSelectionInfo() override;
  bool SingleSelection() const override;
  void CopySelectionToAll() override;

  Prompter &Prompts() const override;
  QString Text(int number) const override;

private:
  TVehicleForm &form_;
  ToolPanel &panel_;
};

} // namespace kwy
