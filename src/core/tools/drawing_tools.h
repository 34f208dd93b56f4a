#pragma once

#include "core/clipboard/image_block.h"
#include "core/model/pixel_rect.h"
#include "core/pixels/lifted_pixels.h"
#include "core/pixels/selection.h"
#include "core/pixels/transform.h"
#include "core/tools/box_tags.h"
#include "core/tools/drag_cells.h"
#include "core/tools/drawing_host.h"
#include "core/tools/floating_selection.h"
#include "core/tools/pixel_readout.h"
#include "core/tools/view_mouse_event.h"

#include <QPoint>

#include <optional>
#include <vector>

namespace kwy {

class UndoHistory;

// How a steam placement ends: with a point placed, or with nothing changed.
enum class SteamPlacementEnd { Placed, NothingPlaced };

// The corners of a selection: the first is set with the left button, the
// second with the right.
enum class SelectionCorner { First, Second };

// Which operations close an undo step: every one, or only those that changed
// a pixel, so that a click which changes nothing keeps the history as it was.
enum class UndoSteps { EveryOperation, PixelChanges };

// The mouse handling of an editor's eight view boxes: pen, line, rectangle,
// fill, colour replacement, colour pick, the selection and the placing of a
// steam point. Every change goes straight into the pixel words of the view a
// box shows in the layer shown. Ctrl reaches the colour pick, Alt the fill
// (or, with another tool than fill, the replacement of one word) and Shift
// the selection without a change of the pressed tool.
//
// The selection's left button does more than set the first corner: dragged
// from outside the selection it spans a rubber band, the second corner
// following the mouse; dragged from inside, it moves the selected pixels.
// A click without a move sets the first corner, as ever.
class DrawingTools {
public:
  // A press takes a copy before the first operation of an empty history, a
  // release one after every operation (or, with PixelChanges, after every
  // one that changed a pixel).
  DrawingTools(DrawingHost &host, UndoHistory &history,
               UndoSteps steps = UndoSteps::EveryOperation);

  // ViewMouseDown, ViewMouseMove, ViewMouseUp of the boxes.
  void MouseDown(const ViewMouseEvent &event);
  void MouseMove(const ViewMouseEvent &event);
  void MouseUp(const ViewMouseEvent &event);

  // The pixel, in buffer coordinates of the view box `tag` shows, under a
  // position in box pixels; nothing outside the view's extent. Side views lie
  // in the bottom rows of their buffers, so their rows include that shift.
  std::optional<QPoint> PixelAt(int tag, QPoint pos) const;
  // The view, cell and word under a position in box `tag`, or nothing
  // outside the view's extent.
  std::optional<PixelReadout> ReadoutAt(int tag, QPoint pos) const;
  // The box pixels that show the buffer pixels of `pixels`: the inverse of
  // PixelAt.
  QRect BoxArea(int tag, const PixelRect &pixels) const;

  // The selection (GetSelection): both corners in one box, clipped to the
  // buffer of the view that box shows.
  std::optional<PixelRect> GetSelection() const;
  const SelectionCorners &Selection() const { return selection_; }
  // Takes over another editor's selection; the caller repaints.
  void SetSelection(const SelectionCorners &selection) { selection_ = selection; }

  // The line or rectangle being dragged, with both points set only while the
  // mouse has moved after the press; the renderer previews it.
  struct Drag {
    Tool tool = Tool::Pen;
    int box = -1;
    QPoint start{-1, -1};
    QPoint end{-1, -1};
    PixelWord color = Transparent;
  };
  Drag CurrentDrag() const;

  // The pixels of the selection: the buffer of the view shown in its box
  // and the rectangle inside it, or nothing without a selection.
  struct SelectedArea {
    int box;
    ViewPixels buffer;
    PixelRect rect;
  };
  std::optional<SelectedArea> SelectedPixels() const;
  // Puts a picture into the view of the selection with its top left at the
  // selection's top left, clipped to the buffer only: a picture larger than
  // the selection covers the pixels right of and below it. The picture is
  // then the selection, and floats: a drag or the arrow keys move it on over
  // what it covers without wearing that away, until anything else sets it
  // down where it lies. One undo step. Without a selection nothing happens.
  void PasteAtSelection(const ImageBlock &image);
  // Mirrors or turns the pixels of the selection. It takes no undo copy: the
  // change goes with the next operation's copy. Without a selection nothing
  // happens.
  void TransformSelection(TransformKind kind);
  // Moves the selected pixels, and the selection with them, by `offset`
  // cells as far as the view's extent allows: the arrow keys. The pixels
  // float as in a drag, leaving Transparent where they were lifted and
  // showing again what they pass over. One undo step each; nothing without
  // a selection or while a button is held.
  void MoveSelection(QPoint offset);
  // Sets every pixel of the selection to Transparent; pixels afloat go, and
  // what they covered shows again. One undo step; nothing without a
  // selection.
  void DeleteSelection();
  // The whole extent of the view box `tag` shows becomes the selection.
  void SelectAll(int tag);
  // No selection: the corners lie in different boxes again, and pixels
  // afloat are set down where they lie.
  void Deselect();
  // The Escape key: gives up a drag under way (a moved selection goes back
  // with its pixels, a line or rectangle draws nothing, a rubber band takes
  // the selection away) and otherwise deselects. The rest of the drag is
  // ignored until the button is released.
  void Escape();
  // Whether a drag of the selection's left button is moving its pixels.
  bool MovingSelection() const { return selectDrag_ == SelectDrag::Move; }

  int CaptureBox() const { return captureBox_; }
  bool SteamPlacing() const { return steamPlacing_; }

  // Steam placement: the next press in the left side box places the steam
  // dialog's selected point, or a new one.
  void StartSteamPlacement();
  void EndSteamPlacement(SteamPlacementEnd end);

private:
  struct Target {
    ViewPixels buffer;
    PixelRect extent; // in buffer coordinates
  };
  // What a press or a move at a pixel did, for what is painted again.
  enum class Applied { PenDrew, DragMoved, Other };

  // The view box `tag` shows in the host's display variant and layer.
  std::optional<int> ShownView(int tag) const;
  std::optional<Target> TargetOf(int tag) const;
  int BoxZoom() const;
  std::optional<QPoint> PixelAt(const Target &target, QPoint pos) const;
  QRect BoxArea(const Target &target, const PixelRect &pixels) const;
  std::vector<QRect> BoxAreas(const Target &target, const std::vector<PixelRect> &cells) const;
  // The rule of a press or a move at a pixel.
  Applied Apply(const ViewMouseEvent &event, const Target &target, QPoint p);
  // The cells the line or rectangle preview covers now.
  DragCells PreviewCells() const;
  void FillOrReplace(const ViewMouseEvent &event, const Target &target, QPoint p, int slot);
  void SetCorner(int tag, QPoint p, SelectionCorner corner);
  // The selection's rule at a press or a move of the left button or the
  // right one.
  void Select(const ViewMouseEvent &event, const Target &target, QPoint p, int slot);
  void EndSelectDrag();
  bool InSelection(int tag, QPoint p) const;
  // The nearest pixel of the extent to a position, for drags that go on
  // past the edge.
  std::optional<QPoint> ClampedPixelAt(const Target &target, QPoint pos) const;
  FloatPlace PlaceOf(int tag, const Target &target) const;
  // The selected pixels afloat, or null once they were set down.
  FloatingSelection *Afloat();
  // The selected pixels afloat, lifted now if they were not.
  FloatingSelection &Lift(const SelectedArea &area, const Target &target);
  void EndCancelledDrag();
  void SelectionMoved();
  // The closing copy of an operation, as the undo steps say; with the
  // selection's place before it when the operation moved the selection.
  void CloseStep(const std::optional<SelectionCorners> &movedFrom = std::nullopt);
  // Each is true when it changed a pixel.
  bool PenStroke(const Target &target, QPoint p);
  void PlaceSteamPoint(const ViewMouseEvent &event);
  bool FinishDrag(const Target &target);

  DrawingHost &host_;
  UndoHistory &history_;
  UndoSteps steps_;

  // No selection at first: the corners lie in different boxes.
  SelectionCorners selection_{BoxLeft, BoxRight};
  QPoint dragStart_{-1, -1};
  QPoint dragEnd_{-1, -1};
  PixelWord dragColor_ = Transparent;
  int captureBox_ = -1;
  bool drawing_ = false;
  bool steamPlacing_ = false;
  // The pixel the pen set at the stroke's previous event, while that event
  // fell on a pixel of the capture box: the next one is joined to it.
  std::optional<QPoint> penTrail_;

  // What a left press of the selection has become: pressed outside the
  // selection (first corner set) or inside it (nothing yet: a click sets the
  // first corner at the release), then a rubber band or a move.
  enum class SelectDrag { None, Outside, Inside, Band, Move };
  SelectDrag selectDrag_ = SelectDrag::None;
  QPoint selectPress_;
  // The selected pixels while they float; while a drag moves them, where it
  // found them and the selection then.
  std::optional<FloatingSelection> floating_;
  QPoint dragBase_;
  SelectionCorners dragFrom_;
};

} // namespace kwy
