#include "core/tools/drawing_tools.h"

#include "core/codec/view_scan.h"
#include "core/lang/texts/message.h"
#include "core/pixels/fill_rect.h"
#include "core/pixels/flood_fill.h"
#include "core/pixels/line.h"
#include "core/pixels/replace_word.h"
#include "core/prompt/prompter.h"
#include "core/properties/steam_points.h"
#include "core/undo/undo_history.h"

namespace kwy {

namespace {

bool IsDrawingButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton;
}

// With both buttons held the left colour wins.
int SlotOf(const ViewMouseEvent &event) { return event.buttons & Qt::LeftButton ? 0 : 1; }

} // namespace

DrawingTools::DrawingTools(DrawingHost &host, UndoHistory &history, UndoSteps steps)
    : host_(host), history_(history), steps_(steps) {}

std::optional<int> DrawingTools::ShownView(int tag) const {
  return ViewOfBox(tag, host_.DisplayMode(), host_.Vehicle().Flags[host_.Layer()]);
}

std::optional<DrawingTools::Target> DrawingTools::TargetOf(int tag) const {
  const auto view = ShownView(tag);
  const int layer = host_.Layer();
  TVehicle &vehicle = host_.Vehicle();
  if (!view || !vehicle.LayerPresent(layer))
    return std::nullopt;
  const ViewScan scan(vehicle, *view, layer);
  // Only the side boxes show bottom-aligned views; their extent is the
  // buffer's bottom rows.
  return Target{vehicle.ViewBuffer(*view, layer),
                {0, scan.Top(), scan.Width() - 1, scan.Top() + scan.Height() - 1}};
}

int DrawingTools::BoxZoom() const { return std::max(host_.ScreenZoom(host_.Layer()), 1); }

std::optional<QPoint> DrawingTools::PixelAt(const Target &target, QPoint pos) const {
  if (pos.x() < 0 || pos.y() < 0)
    return std::nullopt;
  const int zoom = BoxZoom();
  const QPoint p(pos.x() / zoom, pos.y() / zoom + target.extent.yMin);
  if (!target.extent.Contains(p.x(), p.y()))
    return std::nullopt;
  return p;
}

std::optional<QPoint> DrawingTools::PixelAt(int tag, QPoint pos) const {
  const auto target = TargetOf(tag);
  return target ? PixelAt(*target, pos) : std::nullopt;
}

std::optional<PixelReadout> DrawingTools::ReadoutAt(int tag, QPoint pos) const {
  const auto target = TargetOf(tag);
  const auto p = target ? PixelAt(*target, pos) : std::nullopt;
  if (!p)
    return std::nullopt;
  return PixelReadout{ShownView(tag).value_or(tag), QPoint(p->x(), p->y() - target->extent.yMin),
                      target->buffer.At(p->x(), p->y())};
}

QRect DrawingTools::BoxArea(const Target &target, const PixelRect &pixels) const {
  if (pixels.IsEmpty())
    return {};
  const int zoom = BoxZoom();
  return QRect(pixels.xMin * zoom, (pixels.yMin - target.extent.yMin) * zoom, pixels.Width() * zoom,
               pixels.Height() * zoom);
}

QRect DrawingTools::BoxArea(int tag, const PixelRect &pixels) const {
  const auto target = TargetOf(tag);
  return target ? BoxArea(*target, pixels) : QRect();
}

std::optional<PixelRect> DrawingTools::GetSelection() const {
  const auto area = SelectedPixels();
  return area ? std::optional(area->rect) : std::nullopt;
}

std::optional<DrawingTools::SelectedArea> DrawingTools::SelectedPixels() const {
  const auto target = TargetOf(selection_.SelBox1);
  if (!target)
    return std::nullopt;
  const auto rect = selection_.Rect(target->buffer.width, target->buffer.height);
  if (!rect)
    return std::nullopt;
  return SelectedArea{selection_.SelBox1, target->buffer, *rect};
}

void DrawingTools::PasteAtSelection(const ImageBlock &image) {
  const auto area = SelectedPixels();
  if (!area)
    return;
  history_.TakeSnapshot(host_.Vehicle(), Snapshot::IfEmpty);
  PasteImage(area->buffer, area->rect.xMin, area->rect.yMin, image);
  host_.PaintView(area->box);
  // Told before the step closes, so that the history knows the state it records.
  host_.MarkPixelsChanged();
  CloseStep();
}

void DrawingTools::TransformSelection(TransformKind kind) {
  const auto area = SelectedPixels();
  if (!area)
    return;
  Transform(area->buffer, area->rect, kind);
  host_.PaintView(area->box);
  host_.MarkPixelsChanged();
}

void DrawingTools::MoveSelection(QPoint offset) {
  if (selectDrag_ != SelectDrag::None || drawing_ || steamPlacing_)
    return;
  const auto area = SelectedPixels();
  const auto target = TargetOf(selection_.SelBox1);
  if (!area || !target)
    return;
  const LiftedPixels lifted(area->buffer, area->rect, target->extent);
  const QPoint used = lifted.Clamped(offset);
  if (used.isNull())
    return;
  history_.TakeSnapshot(host_.Vehicle(), Snapshot::IfEmpty);
  lifted.PutDown(area->buffer, used);
  const SelectionCorners before = selection_;
  selection_.MoveBy(used.x(), used.y());
  host_.PaintView(area->box);
  SelectionMoved();
  host_.MarkPixelsChanged();
  CloseStep(before);
}

void DrawingTools::DeleteSelection() {
  if (selectDrag_ != SelectDrag::None || drawing_ || steamPlacing_)
    return;
  const auto area = SelectedPixels();
  if (!area)
    return;
  history_.TakeSnapshot(host_.Vehicle(), Snapshot::IfEmpty);
  FillRect(area->buffer, area->rect, Transparent);
  host_.PaintView(area->box);
  host_.MarkPixelsChanged();
  CloseStep();
}

void DrawingTools::CloseStep(const std::optional<SelectionCorners> &movedFrom) {
  const Snapshot when = steps_ == UndoSteps::PixelChanges ? Snapshot::IfChanged : Snapshot::Always;
  if (movedFrom)
    history_.TakeSnapshot(host_.Vehicle(), when, MovedSelection{*movedFrom, selection_});
  else
    history_.TakeSnapshot(host_.Vehicle(), when);
}

DrawingTools::Drag DrawingTools::CurrentDrag() const {
  return {host_.CurrentTool(), captureBox_, dragStart_, dragEnd_, dragColor_};
}

void DrawingTools::MouseDown(const ViewMouseEvent &event) {
  if (!IsDrawingButton(event.button))
    return;
  if (steamPlacing_) {
    PlaceSteamPoint(event);
    return;
  }
  captureBox_ = event.tag;
  // Every press begins a stroke afresh: its first pixel stands alone.
  penTrail_.reset();
  MouseMove(event);
}

void DrawingTools::MouseMove(const ViewMouseEvent &event) {
  bool penDrew = false;
  if ((event.buttons & (Qt::LeftButton | Qt::RightButton)) && event.tag == captureBox_) {
    const auto target = TargetOf(event.tag);
    auto p = target ? PixelAt(*target, event.pos) : std::nullopt;
    // A rubber band or a move goes on past the edge of the extent.
    if (!p && target && selectDrag_ != SelectDrag::None)
      p = ClampedPixelAt(*target, event.pos);
    if (p) {
      const QPoint from = penTrail_.value_or(*p);
      const DragCells before = PreviewCells();
      const PixelWord beforeColor = dragColor_;
      switch (Apply(event, *target, *p)) {
      case Applied::PenDrew:
        // A pen stroke joins the last pixel to this one; nothing else in the
        // box changes, so only their cells need showing anew.
        penDrew = true;
        host_.PaintViewArea(
            event.tag, BoxArea(*target, PixelRect::Spanning(from.x(), from.y(), p->x(), p->y())));
        break;
      case Applied::DragMoved:
        // Only the cells the preview leaves or newly covers change.
        host_.PaintViewAreas(
            event.tag,
            BoxAreas(*target, DragCells::Changed(before, beforeColor, PreviewCells(), dragColor_)));
        break;
      case Applied::Other: host_.PaintView(event.tag); break;
      }
    }
  }
  if (!penDrew)
    penTrail_.reset();
}

DrawingTools::Applied DrawingTools::Apply(const ViewMouseEvent &event, const Target &target,
                                          QPoint p) {
  const int slot = SlotOf(event);
  const Tool tool = host_.CurrentTool();
  if (event.modifiers & Qt::ControlModifier || tool == Tool::ColorPick) {
    host_.SetMouseColor(slot, target.buffer.At(p.x(), p.y()), TypeList::Update);
    return Applied::Other;
  }
  if (event.modifiers & Qt::AltModifier || tool == Tool::Fill) {
    FillOrReplace(event, target, p, slot);
    return Applied::Other;
  }
  if (event.modifiers & Qt::ShiftModifier || tool == Tool::Select) {
    Select(event, target, p, slot);
    return Applied::Other;
  }
  history_.TakeSnapshot(host_.Vehicle(), drawing_ ? Snapshot::Busy : Snapshot::IfEmpty);
  dragColor_ = host_.MouseColor(slot);
  Applied applied = Applied::DragMoved;
  if (tool == Tool::Pen) {
    PenStroke(target, p);
    applied = Applied::PenDrew;
  } else if (drawing_) {
    dragEnd_ = p;
  } else {
    dragStart_ = p;
  }
  host_.MarkPixelsChanged();
  drawing_ = true;
  return applied;
}

DragCells DrawingTools::PreviewCells() const {
  const Drag drag = CurrentDrag();
  if (drag.start.x() == -1 || drag.start.y() == -1 || drag.end.x() == -1 || drag.end.y() == -1)
    return {};
  if (drag.tool == Tool::Line)
    return DragCells::Line(drag.start, drag.end);
  if (drag.tool == Tool::Rect)
    return DragCells::Rectangle(drag.start, drag.end);
  return {};
}

std::vector<QRect> DrawingTools::BoxAreas(const Target &target,
                                          const std::vector<PixelRect> &cells) const {
  std::vector<QRect> areas;
  areas.reserve(cells.size());
  for (const PixelRect &r : cells)
    areas.push_back(BoxArea(target, r));
  return areas;
}

void DrawingTools::FillOrReplace(const ViewMouseEvent &event, const Target &target, QPoint p,
                                 int slot) {
  history_.TakeSnapshot(host_.Vehicle(), drawing_ ? Snapshot::Busy : Snapshot::IfEmpty);
  const PixelWord from = target.buffer.At(p.x(), p.y());
  const PixelWord to = host_.MouseColor(slot);
  PixelRect bounds = target.extent;
  if (selection_.SelBox1 == event.tag)
    if (const auto selected = GetSelection())
      bounds = *selected;
  if (host_.CurrentTool() == Tool::Fill && host_.CurrentFillMode() == FillMode::Area)
    FloodFill(target.buffer, bounds, p.x(), p.y(), to);
  else
    ReplaceWord(target.buffer, bounds, from, to);
  host_.MarkPixelsChanged();
  drawing_ = true;
}

void DrawingTools::SetCorner(int tag, QPoint p, SelectionCorner corner) {
  const bool first = corner == SelectionCorner::First;
  int &box = first ? selection_.SelBox1 : selection_.SelBox2;
  if (first) {
    selection_.x1 = p.x();
    selection_.y1 = p.y();
  } else {
    selection_.x2 = p.x();
    selection_.y2 = p.y();
  }
  if (box != tag) {
    const int previous = box;
    box = tag;
    // Its selection frame goes away.
    if (previous >= 0)
      host_.PaintView(previous);
  }
  host_.UpdateSelectionInfo();
  if (host_.SingleSelection())
    host_.CopySelectionToAll();
}

void DrawingTools::Select(const ViewMouseEvent &event, const Target &target, QPoint p, int slot) {
  const bool press = event.button == Qt::LeftButton;
  if (slot != 0 || (!press && selectDrag_ == SelectDrag::None)) {
    SetCorner(event.tag, p, slot == 0 ? SelectionCorner::First : SelectionCorner::Second);
    return;
  }
  if (press) {
    selectPress_ = p;
    if (InSelection(event.tag, p)) {
      selectDrag_ = SelectDrag::Inside;
      return;
    }
    selectDrag_ = SelectDrag::Outside;
    SetCorner(event.tag, p, SelectionCorner::First);
    return;
  }
  switch (selectDrag_) {
  case SelectDrag::Outside:
    if (p == selectPress_)
      return;
    selectDrag_ = SelectDrag::Band;
    [[fallthrough]];
  case SelectDrag::Band: SetCorner(event.tag, p, SelectionCorner::Second); return;
  case SelectDrag::Inside: {
    if (p == selectPress_)
      return;
    const auto area = SelectedPixels();
    if (!area)
      return;
    history_.TakeSnapshot(host_.Vehicle(), Snapshot::IfEmpty);
    lifted_.emplace(area->buffer, area->rect, target.extent);
    liftedCorners_ = selection_;
    selectDrag_ = SelectDrag::Move;
    [[fallthrough]];
  }
  case SelectDrag::Move: PutDownLifted(target, p - selectPress_); return;
  case SelectDrag::None: return;
  }
}

void DrawingTools::PutDownLifted(const Target &target, QPoint offset) {
  liftedOffset_ = lifted_->PutDown(target.buffer, offset);
  selection_ = liftedCorners_;
  selection_.MoveBy(liftedOffset_.x(), liftedOffset_.y());
}

void DrawingTools::EndSelectDrag() {
  switch (selectDrag_) {
  case SelectDrag::Inside:
    // A click into the selection sets the first corner there, as anywhere.
    SetCorner(captureBox_, selectPress_, SelectionCorner::First);
    host_.PaintView(captureBox_);
    break;
  case SelectDrag::Move:
    if (!liftedOffset_.isNull())
      host_.MarkPixelsChanged();
    CloseStep(liftedCorners_);
    SelectionMoved();
    break;
  case SelectDrag::None:
  case SelectDrag::Outside:
  case SelectDrag::Band: break;
  }
  selectDrag_ = SelectDrag::None;
  lifted_.reset();
  liftedOffset_ = QPoint();
}

void DrawingTools::SelectionMoved() {
  host_.UpdateSelectionInfo();
  if (host_.SingleSelection())
    host_.CopySelectionToAll();
}

bool DrawingTools::InSelection(int tag, QPoint p) const {
  const auto rect = selection_.SelBox1 == tag ? GetSelection() : std::nullopt;
  return rect && rect->Contains(p.x(), p.y());
}

std::optional<QPoint> DrawingTools::ClampedPixelAt(const Target &target, QPoint pos) const {
  const PixelRect &e = target.extent;
  if (e.IsEmpty())
    return std::nullopt;
  const int zoom = BoxZoom();
  // Division truncates towards zero: positions left of or above the box are
  // taken as its first column or row before dividing.
  return QPoint(std::clamp(std::max(pos.x(), 0) / zoom, e.xMin, e.xMax),
                std::clamp(std::max(pos.y(), 0) / zoom + e.yMin, e.yMin, e.yMax));
}

// Mouse events come only so often: a fast stroke would leave gaps between
// the pixels under them, so each pixel is joined to the previous one of the
// stroke by the line tool's cells.
void DrawingTools::PenStroke(const Target &target, QPoint p) {
  DrawLine(target.buffer, penTrail_.value_or(p), p, dragColor_);
  penTrail_ = p;
}

void DrawingTools::MouseUp(const ViewMouseEvent &event) {
  if (event.button == Qt::LeftButton && selectDrag_ != SelectDrag::None)
    EndSelectDrag();
  if (!IsDrawingButton(event.button) || !drawing_)
    return;
  drawing_ = false;
  penTrail_.reset();
  const Tool tool = host_.CurrentTool();
  if ((tool == Tool::Line || tool == Tool::Rect) && dragEnd_.x() != -1 && dragEnd_.y() != -1) {
    // The pixels take the preview's cells in its colour: those cells are
    // all that is painted again.
    const std::vector<PixelRect> cells = PreviewCells().Rects();
    const auto target = TargetOf(captureBox_);
    if (target)
      FinishDrag(*target);
    dragEnd_ = QPoint(-1, -1);
    const int box = captureBox_;
    captureBox_ = -1;
    if (target)
      host_.PaintViewAreas(box, BoxAreas(*target, cells));
    else
      host_.PaintView(box);
  }
  // A line or rectangle released without a move draws nothing; its start
  // point is forgotten all the same.
  dragStart_ = QPoint(-1, -1);
  CloseStep();
}

void DrawingTools::FinishDrag(const Target &target) {
  if (host_.CurrentTool() == Tool::Line) {
    DrawLine(target.buffer, dragStart_, dragEnd_, dragColor_);
  } else {
    FillRect(target.buffer,
             PixelRect::Spanning(dragStart_.x(), dragStart_.y(), dragEnd_.x(), dragEnd_.y()),
             dragColor_);
  }
}

void DrawingTools::StartSteamPlacement() {
  steamPlacing_ = true;
  // A stroke under way ends here: the next press belongs to the placement.
  captureBox_ = -1;
  host_.SetSteamCursor(true);
  host_.PaintView(BoxLeft);
}

void DrawingTools::EndSteamPlacement(SteamPlacementEnd end) {
  steamPlacing_ = false;
  host_.SetSteamCursor(false);
  host_.PaintView(BoxLeft);
  if (end == SteamPlacementEnd::Placed) {
    host_.PaintView(BoxRight);
    host_.MarkModified();
  }
  host_.ShowSteamDialog();
}

// Steam points are placed in normal pixels of the left side, y counted up
// from the bottom row, whatever layer the box shows at the time.
void DrawingTools::PlaceSteamPoint(const ViewMouseEvent &event) {
  TVehicle &vehicle = host_.Vehicle();
  const int zoom = std::max(host_.ScreenZoom(LayerNormal), 1);
  const auto view = ShownView(event.tag);
  const ViewScan box(vehicle, view.value_or(event.tag), host_.Layer());
  const int boxZoom = std::max(host_.ScreenZoom(host_.Layer()), 1);
  const QPoint pos = event.pos;
  if (pos.x() < 0 || pos.y() < 0 || pos.x() > box.Width() * boxZoom ||
      pos.y() > box.Height() * boxZoom)
    return;
  const int x = pos.x() / zoom;
  const int y = vehicle.SideHeight[LayerNormal] - pos.y() / zoom - 1;
  if (event.tag == BoxLeft && SteamPlacementAllowed(x, y, vehicle.Length)) {
    // -1 when all three slots hold points and none is selected.
    EndSteamPlacement(kwy::PlaceSteamPoint(vehicle, host_.SteamSelectedRow(), x, y) >= 0
                          ? SteamPlacementEnd::Placed
                          : SteamPlacementEnd::NothingPlaced);
    return;
  }
  const PromptAnswer again = host_.Prompts().Message(
      PromptIcon::Error, PromptButtons::YesNo, host_.Text(texts::message::ErrorCaption),
      host_.Text(texts::message::SteamPlacementRetry));
  if (again != PromptAnswer::Yes)
    EndSteamPlacement(SteamPlacementEnd::NothingPlaced);
}

} // namespace kwy
