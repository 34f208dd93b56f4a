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
  const QPoint cell(p->x(), p->y() - target->extent.yMin);
  PixelReadout readout{ShownView(tag).value_or(tag), cell, target->buffer.At(p->x(), p->y()), {}};
  // The side boxes show views whose rows steam points count from the bottom.
  if (tag == BoxLeft || tag == BoxRight)
    readout.rowFromBottom = target->extent.Height() - 1 - cell.y();
  return readout;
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

FloatPlace DrawingTools::PlaceOf(int tag, const Target &target) const {
  return {tag, ShownView(tag).value_or(-1), host_.Layer(), target.extent};
}

FloatingSelection *DrawingTools::Afloat() {
  const auto target = TargetOf(selection_.SelBox1);
  if (floating_ && target &&
      floating_->Afloat(PlaceOf(selection_.SelBox1, *target), target->buffer, selection_))
    return &*floating_;
  floating_.reset();
  return nullptr;
}

FloatingSelection &DrawingTools::Lift(const SelectedArea &area, const Target &target) {
  if (FloatingSelection *floating = Afloat())
    return *floating;
  return floating_.emplace(PlaceOf(area.box, target),
                           LiftedPixels(area.buffer, area.rect, target.extent), selection_,
                           area.buffer);
}

void DrawingTools::PasteAtSelection(const ImageBlock &image) {
  const auto area = SelectedPixels();
  const auto target = area ? TargetOf(area->box) : std::nullopt;
  if (!area || !target || image.width <= 0 || image.height <= 0)
    return;
  history_.TakeSnapshot(host_.Vehicle(), Snapshot::IfEmpty);
  // The pasted pixels float, selected, until they are set down: they can be
  // dragged or moved with the keys over what they cover without wearing it
  // away.
  LiftedPixels placed(area->buffer, image, QPoint(area->rect.xMin, area->rect.yMin),
                      target->extent);
  const PixelRect &at = placed.Origin();
  selection_ = SelectionCorners{area->box, area->box, at.xMin, at.yMin, at.xMax, at.yMax};
  floating_.emplace(PlaceOf(area->box, *target), std::move(placed), selection_, area->buffer);
  floating_->MoveTo(area->buffer, QPoint(), selection_);
  host_.PaintView(area->box);
  SelectionMoved();
  // Told before the step closes, so that the history knows the state it records.
  host_.MarkPixelsChanged();
  CloseStep();
}

void DrawingTools::TransformSelection(TransformKind kind) {
  const auto area = SelectedPixels();
  if (!area)
    return;
  // Floating pixels turn where they lie and float on.
  if (FloatingSelection *floating = Afloat())
    floating->Transform(area->buffer, kind);
  else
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
  // A run of moves floats the pixels as a drag does: what they pass over
  // comes back behind them. Each move is a step of its own.
  FloatingSelection &floating = Lift(*area, *target);
  const QPoint to = floating.Clamped(floating.Offset() + offset);
  if (to == floating.Offset())
    return;
  history_.TakeSnapshot(host_.Vehicle(), Snapshot::IfEmpty);
  const SelectionCorners before = selection_;
  floating.MoveTo(area->buffer, to, selection_);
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
  const std::vector<PixelWord> before(area->buffer.pixels,
                                      area->buffer.pixels + std::size_t(area->buffer.width) *
                                                                std::size_t(area->buffer.height));
  // Floating pixels go, and what they covered shows again.
  if (FloatingSelection *floating = Afloat()) {
    floating->TakeAway(area->buffer);
    floating_.reset();
  } else {
    FillRect(area->buffer, area->rect, Transparent);
  }
  const bool changed = !std::equal(before.begin(), before.end(), area->buffer.pixels);
  host_.PaintView(area->box);
  if (changed)
    host_.MarkPixelsChanged();
  CloseStep();
}

void DrawingTools::SelectAll(int tag) {
  if (selectDrag_ != SelectDrag::None || steamPlacing_)
    return;
  const auto target = TargetOf(tag);
  if (!target || target->extent.IsEmpty())
    return;
  const int previous = selection_.SelBox1;
  const PixelRect &e = target->extent;
  selection_ = SelectionCorners{tag, tag, e.xMin, e.yMin, e.xMax, e.yMax};
  if (previous >= 0 && previous != tag)
    host_.PaintView(previous);
  host_.PaintView(tag);
  SelectionMoved();
}

void DrawingTools::Deselect() {
  if (selectDrag_ != SelectDrag::None || steamPlacing_)
    return;
  const int previous = selection_.SelBox1;
  const bool had = selection_.SelBox1 == selection_.SelBox2;
  selection_ = SelectionCorners{BoxLeft, BoxRight};
  floating_.reset();
  if (!had)
    return;
  if (previous >= 0)
    host_.PaintView(previous);
  SelectionMoved();
}

void DrawingTools::Escape() {
  switch (selectDrag_) {
  case SelectDrag::Move:
    // The pixels go back to where the drag took them from, the selection
    // with them; the rest of the drag is ignored.
    if (const auto target = TargetOf(captureBox_); target && floating_)
      floating_->MoveTo(target->buffer, dragBase_, selection_);
    EndCancelledDrag();
    SelectionMoved();
    return;
  case SelectDrag::Inside: EndCancelledDrag(); return;
  case SelectDrag::Outside:
  case SelectDrag::Band:
    EndCancelledDrag();
    Deselect();
    return;
  case SelectDrag::None: break;
  }
  // A line or rectangle being dragged is given up: its preview goes and
  // nothing is drawn.
  if (drawing_ && dragStart_.x() != -1) {
    dragStart_ = dragEnd_ = QPoint(-1, -1);
    const int box = captureBox_;
    captureBox_ = -1;
    if (box >= 0)
      host_.PaintView(box);
    return;
  }
  Deselect();
}

void DrawingTools::EndCancelledDrag() {
  const int box = captureBox_;
  selectDrag_ = SelectDrag::None;
  captureBox_ = -1;
  if (box >= 0)
    host_.PaintView(box);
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
  // A stroke sets pixels afloat down first.
  floating_.reset();
  history_.TakeSnapshot(host_.Vehicle(), drawing_ ? Snapshot::Busy : Snapshot::IfEmpty);
  dragColor_ = host_.MouseColor(slot);
  // A line or rectangle changes pixels only when it is released.
  Applied applied = Applied::DragMoved;
  if (tool == Tool::Pen) {
    if (PenStroke(target, p))
      host_.MarkPixelsChanged();
    applied = Applied::PenDrew;
  } else if (drawing_) {
    dragEnd_ = p;
  } else {
    dragStart_ = p;
  }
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
  floating_.reset();
  history_.TakeSnapshot(host_.Vehicle(), drawing_ ? Snapshot::Busy : Snapshot::IfEmpty);
  const PixelWord from = target.buffer.At(p.x(), p.y());
  const PixelWord to = host_.MouseColor(slot);
  PixelRect bounds = target.extent;
  if (selection_.SelBox1 == event.tag)
    if (const auto selected = GetSelection())
      bounds = *selected;
  const bool changed =
      host_.CurrentTool() == Tool::Fill && host_.CurrentFillMode() == FillMode::Area
          ? FloodFill(target.buffer, bounds, p.x(), p.y(), to)
          : ReplaceWord(target.buffer, bounds, from, to);
  if (changed)
    host_.MarkPixelsChanged();
  drawing_ = true;
}

void DrawingTools::SetCorner(int tag, QPoint p, SelectionCorner corner) {
  // A click of the selection sets pixels afloat down.
  floating_.reset();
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
    // Pixels already afloat (pasted, or moved by the keys) go on from
    // where they lie.
    dragBase_ = Lift(*area, target).Offset();
    dragFrom_ = selection_;
    selectDrag_ = SelectDrag::Move;
    [[fallthrough]];
  }
  case SelectDrag::Move:
    if (floating_)
      floating_->MoveTo(target.buffer, dragBase_ + (p - selectPress_), selection_);
    return;
  case SelectDrag::None: return;
  }
}

void DrawingTools::EndSelectDrag() {
  switch (selectDrag_) {
  case SelectDrag::Inside:
    // A click into the selection sets the first corner there, as anywhere.
    SetCorner(captureBox_, selectPress_, SelectionCorner::First);
    host_.PaintView(captureBox_);
    break;
  case SelectDrag::Move:
    if (floating_ && floating_->Offset() != dragBase_)
      host_.MarkPixelsChanged();
    CloseStep(dragFrom_);
    SelectionMoved();
    break;
  case SelectDrag::None:
  case SelectDrag::Outside:
  case SelectDrag::Band: break;
  }
  selectDrag_ = SelectDrag::None;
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
bool DrawingTools::PenStroke(const Target &target, QPoint p) {
  const bool changed = DrawLine(target.buffer, penTrail_.value_or(p), p, dragColor_);
  penTrail_ = p;
  return changed;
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
    if (target && FinishDrag(*target))
      host_.MarkPixelsChanged();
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

bool DrawingTools::FinishDrag(const Target &target) {
  if (host_.CurrentTool() == Tool::Line)
    return DrawLine(target.buffer, dragStart_, dragEnd_, dragColor_);
  return FillRect(target.buffer,
                  PixelRect::Spanning(dragStart_.x(), dragStart_.y(), dragEnd_.x(), dragEnd_.y()),
                  dragColor_);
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
