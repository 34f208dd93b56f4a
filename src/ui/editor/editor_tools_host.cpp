/*
 * Joins the drawing tools to the window they work on by passing each call to one of two places:
 * the vehicle, its views and change marks go to the editor window, the tool, colours, selection
 * and prompts to the tool panel. It keeps no state beyond references to both, so they must outlive
 * it.
 */
#include "ui/editor/editor_tools_host.h"

#include "render/view_boxes.h"
#include "ui/dialogs/steam_form.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"
#include "ui/pictures/tool_cursors.h"

#include <QRegion>

namespace kwy {

TVehicle &EditorToolsHost::Vehicle() const { return form_.Vehicle(); }
int EditorToolsHost::Layer() const { return form_.Layer(); }
int EditorToolsHost::ScreenZoom(int layer) const { return form_.ScreenZoom(layer); }

int EditorToolsHost::DisplayMode() const { return form_.DisplayMode(); }

void EditorToolsHost::PaintView(int tag) { form_.PaintView(tag); }
void EditorToolsHost::PaintViewArea(int tag, const QRect &area) { form_.PaintView(tag, area); }

void EditorToolsHost::PaintViewAreas(int tag, const std::vector<QRect> &areas) {
  // The region merges overlapping areas, and the view gets one paint call for all of them.
  QRegion region;
  for (const QRect &area : areas)
    region += area;
  form_.PaintViewRegion(tag, region);
}
void EditorToolsHost::MarkModified() { form_.MarkModified(); }
void EditorToolsHost::MarkPixelsChanged() { form_.MarkPixelsChanged(); }

void EditorToolsHost::SetSteamCursor(bool placing) {
  // Only the left box changes its cursor, made for the pixel ratio of the screen it is on.
  ViewBox *box = form_.Box(BoxLeft);
  box->setCursor(ToolCursor(placing ? CursorSteam : CursorDefault, box->devicePixelRatioF()));
}

int EditorToolsHost::SteamSelectedRow() const {
  const TSteamForm *dialog = form_.Context().dialogs.steam;
  // Without a dialog the answer is -1, as no row can be selected.
  return dialog ? dialog->SelectedRow() : -1;
}

void EditorToolsHost::ShowSteamDialog() {
  if (TSteamForm *dialog = form_.Context().dialogs.steam)
    dialog->ShowFor(form_);
}

Tool EditorToolsHost::CurrentTool() const { return panel_.CurrentTool(); }
FillMode EditorToolsHost::CurrentFillMode() const { return panel_.CurrentFillMode(); }
PixelWord EditorToolsHost::MouseColor(int slot) const { return panel_.MouseColor(slot); }

void EditorToolsHost::SetMouseColor(int slot, PixelWord word, TypeList list) {
  panel_.SetMouseColor(slot, word, list);
}

void EditorToolsHost::UpdateSelectionInfo() { panel_.UpdateSelectionInfo(); }
bool EditorToolsHost::SingleSelection() const { return panel_.SingleSelection(); }
// The panel is shared between editors, so it is told which window to act on.
void EditorToolsHost::CopySelectionToAll() { panel_.CopySelectionToAll(&form_); }

Prompter &EditorToolsHost::Prompts() const { return panel_.Prompts(); }
QString EditorToolsHost::Text(int number) const { return panel_.Text(number); }

} // namespace kwy
