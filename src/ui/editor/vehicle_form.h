#pragma once

#include "core/model/vehicle.h"
#include "core/pixels/selection.h"
#include "core/tools/box_tags.h"
#include "core/tools/drawing_tools.h"
#include "core/undo/undo_history.h"
#include "render/paint_view.h"
#include "ui/common/mdi_child.h"
#include "ui/dialogs/dialog_editors.h"
#include "ui/dialogs/scale_editor.h"
#include "ui/editor/editor_tools_host.h"
#include "ui/editor/property_pages.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/view_box.h"
#include "ui/editor/view_sheet_commands.h"

#include <QImage>
#include <QKeySequence>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QRegion;
class QScrollArea;
class QTabBar;
class QTabWidget;

namespace kwy {

class ArrowPicture;
enum class ArrowDirection;
class EditorHost;
class InfoPanel;

// The window that edits one vehicle of a fleet: the eight view boxes of one
// layer in a scroll box, a tab per layer, and the bottom panel with the
// vehicle's properties and information strings. The vehicle is edited in
// place; it belongs to its fleet. Tools, colours, night mode and layout live
// in the shared tool panel, which drives the active editor.
class TVehicleForm : public TMdiChild,
                     public PropertyEditor,
                     public SteamEditor,
                     public MoveEditor,
                     public ScaleEditor,
                     public BoxPicture {
  Q_OBJECT

public:
  static constexpr int BorderWidth = 1; // b: the border of the view panels
  static constexpr int PanelGap = 9;    // g: between the view panels
  static constexpr QPoint FirstPanelPos{8, 9};
  static constexpr int ArrowStrip = 11; // the strip an arrow picture is centred in
  static constexpr int Spacer = 3;

  // An editor of `vehicle` reporting to `host`; it shares the context's tool
  // panel and dialogs.
  TVehicleForm(const WindowContext &context, TVehicle &vehicle, EditorHost &host);
  ~TVehicleForm() override;

  TVehicle &Vehicle() const override { return vehicle_; }
  EditorHost &Host() const { return *host_; }
  // The window that shows the vehicle's fleet, once the vehicle moved to
  // another fleet of its document.
  void SetHost(EditorHost &host) { host_ = &host; }
  // The designed size of a new window, 704 x 564.
  QSize sizeHint() const override;

  int Layer() const override { return layer_; }
  int ScreenZoom(int layer) const { return screenZoom_[layer]; }
  int CurrentScreenZoom() const { return screenZoom_[layer_]; }
  int DisplayMode() const { return displayMode_; }
  const SelectionCorners &Selection() const { return tools_.Selection(); }
  // The mouse handling of the boxes, with the selection and the drag.
  DrawingTools &Tools() { return tools_; }
  const UndoHistory &History() const { return undo_; }
  // The vehicle's pixels as they are now are those of the document's file.
  void MarkSaved() { undo_.MarkSaved(); }
  ViewBox *Box(int tag) const { return ViewBoxes[tag]; }

  // Operations the panel and the main window call.
  // Paints box `tag` again; `changed`, when not null, is the only part of the
  // box whose picture differs from the one it shows.
  void PaintView(int tag, const QRect &changed = QRect());
  // Paints again only the part `changed` of box `tag`.
  void PaintViewRegion(int tag, const QRegion &changed);
  void PaintAllViews() override;
  // The boxes' pictures, painted for the parts that show.
  QSize PictureSize(int tag) const override;
  void PaintPicture(int tag, QImage &tile, QPoint origin) override;
  void ArrangeViews() override;
  // ScreenZoom of the current layer one step up or down, within 1 to 8.
  void ZoomStep(int step);
  // The zoom keys and the View menu (+, -, and Ctrl+0 for zoom 1): as many
  // steps as Ctrl+wheel zooms, around the cell under the mouse while it is
  // over a box, else around the middle of what the scroll box shows.
  void ZoomKey(int steps);
  void SetDisplayMode(int mode);
  void ApplyDisplayMode();
  void UpdateDisplayChoices() override;
  void SetSelection(const SelectionCorners &selection);
  void SetViewCursor(int cursorNumber);
  // Sets every text of the window, as at creation and after a language load.
  void ApplyLanguage(LanguageApply when) override;
  TFileForm *OwnerFileForm() override;

  // Clipboard and transforms of the selection.
  void CopySelection();
  void PasteSelection();
  // Copy, then the selection cleared to Transparent.
  void CutSelection();
  void DeleteSelection();
  void Transform(int kind);
  // Select All: the whole of the view under the mouse, or else of the box
  // used last. Deselect: no selection.
  void SelectAll();
  void Deselect();
  // Escape: ends steam placement, gives up a drag, or deselects.
  void EscapePressed();

  // A change the pixel history cannot take back (sizes, flags, texts, steam
  // points): the document stays modified until it is saved.
  void MarkModified() override;
  // A change of the pixels, told before the step that records it closes:
  // undoing it, or redoing up to the state saved, shows the document as its
  // file holds it again.
  void MarkPixelsChanged();
  void UpdateCaption() override;
  void UpdateLayerTabs() override;
  void TabsChange();
  // Sets the controls of the bottom panel from the vehicle for the layer
  // shown, then re-arranges.
  void LoadProperties();
  void UpdateEditMenu();
  PropertyPages &Properties() const { return *props_; }

  // The status bar's readout of the cell under the mouse, made anew for
  // what lies under it now: after a click, a paste, an undo, a zoom or a
  // scroll under a mouse that did not move.
  void RefreshReadout();

  // Steam placement: the steam dialog starts it, the click into the left
  // side box, the answer No or Escape ends it.
  void StartSteamPlacement() override;
  void EndSteamPlacement(SteamPlacementEnd end);
  // The Edit menu's Steam points and Move front/rear views: the dialogs,
  // modal for this editor.
  void iSteamClick();
  void iShiftClick();
  // The Edit menu's Export Views… and Import Views…: the layer shown to a
  // view sheet and back; an import is one step of undo.
  void iExportViewsClick();
  void iImportViewsClick();
  // The Edit menu's redraw of the layer shown from another scale: the
  // dialog, modal for this editor. Pixels afloat are set down first.
  void iRedrawScaleClick();

  // What the property pages and the dialogs ask of their editor.
  void ShowLayer(int layer) override;
  void ShowNormalLayer() override { ShowLayer(LayerNormal); }
  void ClearUndo() override { undo_.ClearUndo(); }
  void VehicleRenamed() override;
  QString ZoomFileBase() const override;
  void SetFrontHeight(int height) override;
  std::uint16_t ShownViews() const override;
  std::optional<SelectedViewArea> SelectedArea() const override;
  void RedrawLayer(int from, ScaleMethod method, std::uint16_t views,
                   const std::optional<PixelRect> &area) override;

  // The layout menu, opened at the top right corner of bMenu.
  void bMenuClick();
  void bHideClick();
  void bShowClick();
  void iUndoClick();
  void iRedoClick();

protected:
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

  // Mouse events of the view boxes, by box tag.
  virtual void ViewMouseDown(const ViewMouseEvent &event);
  virtual void ViewMouseMove(const ViewMouseEvent &event);
  virtual void ViewMouseUp(const ViewMouseEvent &event);

private:
  // A side view panel: the arrow strip and the view inside its own frame.
  struct SidePanel {
    QFrame *outer = nullptr;
    ArrowPicture *arrow = nullptr;
    QFrame *inner = nullptr;
  };
  // An end view panel: roof and end view in one frame, their arrow, and below
  // them the extra end view with its own arrow.
  struct EndPanel {
    QFrame *outer = nullptr;
    QFrame *inner = nullptr;
    QFrame *separator = nullptr;
    ArrowPicture *arrow = nullptr;
    QFrame *inner2 = nullptr;
    ArrowPicture *arrow2 = nullptr;
  };

  void BuildViews();
  void BuildBottomPanel();
  void BuildMenus();
  void BuildViewMenu();
  void BuildShortcuts();
  // The Edit menu's items and their keys, the designed key first.
  static std::array<std::pair<QAction *, QList<QKeySequence>>, 8>
  EditKeys(const TVehicleForm &form);
  SidePanel MakeSidePanel(const char *name, int tag, const char *arrowName, ArrowDirection arrow);
  EndPanel MakeEndPanel(const char *name, int roof, int end, int extra, const char *separator,
                        const char *arrow, const char *arrow2);
  void PlaceSidePanel(const SidePanel &panel, int tag, QPoint pos);
  void PlaceEndPanel(const EndPanel &panel, int roof, int end, int extra, QPoint pos);
  void ZoomAround(int tag, QPoint pos, int steps);
  // The box under a point of the scroll box's viewport, and the point in it.
  struct Pointer {
    int tag;
    QPoint pos;
  };
  std::optional<Pointer> BoxAt(QPoint inViewport) const;
  // The mouse over a box now, from where it was last seen in the viewport.
  std::optional<Pointer> PointerNow() const;
  // A mouse event of box `tag` at `pos`: where the mouse is.
  void PointerSeen(int tag, QPoint pos);
  // An arrow key in a box moves the selection, or without one scrolls.
  void ArrowPressed(int tag, QPoint step);
  void PointerLeft(int tag);
  // The status bar's readout of the cell under the mouse.
  void ShowReadout(int tag, QPoint pos);
  // The readout after a mouse event of a box.
  void ReadoutAfter(const ViewMouseEvent &event);
  // The tab that shows `layer`, or -1 while it has none.
  int TabOf(int layer) const;
  void StepHistory(UndoHistory::Step (UndoHistory::*step)(TVehicle &));
  // The pixels of the layer shown are in another state of the history: its
  // zoom file is written at the next save, and the document looks again
  // whether it is as saved.
  void PixelsStepped();
  // The vehicle's picture may have changed: the host hears of it now, or
  // once the button held is let go.
  void PictureChanged();
  ViewSheetCommands SheetCommands() const;
  // The redraw item's caption follows the layer shown, and the item is
  // enabled while another layer to draw from is present.
  void UpdateRedrawItem();
  // The display variants the vehicle's flags allow in the layer shown.
  DisplayChoices AvailableDisplayChoices() const;
  // The view panels in the colours of the display variant shown.
  void FillViewPanels();
  ViewPaintSettings PaintSettings() const;
  ViewOverlay Overlay() const;
  // Before box `tag` is painted again: false when it shows no picture (a
  // view missing in the display variant is told as an error), or when it
  // had to take the picture's new size and has been painted whole.
  bool PrepareBox(int tag);

  TVehicle &vehicle_;
  EditorHost *host_;
  ToolPanel &panel_;

  int layer_ = LayerNormal;
  std::array<int, LayerCount> screenZoom_{1, 2, 4};
  int displayMode_ = 0;
  UndoHistory undo_;
  EditorToolsHost toolsHost_{*this, panel_};
  // The selection, the drag, the box a press began in and steam placement.
  // A click that changes no pixel takes no step of the editor's eight.
  DrawingTools tools_{toolsHost_, undo_, UndoSteps::PixelChanges};

  // Where the mouse was last seen over the boxes, in the scroll box's
  // viewport: the views zoom and scroll under it, but the viewport stays
  // put, so while the mouse does not move this is where it is.
  std::optional<QPoint> pointerInViewport_;
  // The cell the readout shows, in box pixels.
  std::optional<Pointer> pointer_;
  // The box of the last press or key, for Select All without the mouse.
  int lastBox_ = BoxLeft;
  // On while a mouse event of a box runs, which tells the readout once at
  // its end.
  bool readoutHeld_ = false;
  // The vehicle pixel (in cells of the box, fractions kept) that zooming
  // keeps under the mouse while the mouse stays where it is, and what the
  // window showed after that zoom: a further step aims at the same pixel, so
  // one the layout could not keep in place comes back under the mouse once
  // the views are large enough to scroll.
  struct ZoomAnchor {
    int tag;
    QPoint inViewport;
    QPointF pixel;
    int zoom;
    QPoint scrolled;
  };
  std::optional<ZoomAnchor> zoomAnchor_;

  std::array<ViewBox *, BoxCount> ViewBoxes{};
  bool memoryReportQueued_ = false;
  // While a mouse button is held in a box (a stroke, a drag), the host hears
  // of the vehicle's picture only once it is released, so that the lists
  // and the preview take no time from the stroke.
  bool buttonHeld_ = false;
  bool picturePending_ = false;

  QTabBar *Tabs = nullptr;
  QScrollArea *ScrollBox = nullptr;
  QWidget *scrollContent_ = nullptr;
  SidePanel pLeft, pRight;
  EndPanel pS, pN;
  QFrame *PropsPanel = nullptr;
  QTabWidget *PageControl = nullptr;
  QWidget *SizeSheet = nullptr;
  QWidget *GenPropsSheet = nullptr;
  QWidget *DispPropsSheet = nullptr;
  InfoPanel *infoPanel_ = nullptr;
  PropertyPages *props_ = nullptr;
  QFrame *pShow = nullptr;
  QPushButton *bShow = nullptr;

  QMenu *Menu = nullptr;
  QAction *iLayout1 = nullptr;
  QAction *iLayout2 = nullptr;
  QAction *iUndo = nullptr;
  QAction *iRedo = nullptr;
  QAction *iCut = nullptr;
  QAction *iCopy = nullptr;
  QAction *iPaste = nullptr;
  QAction *iDelete = nullptr;
  QAction *iSelectAll = nullptr;
  QAction *iDeselect = nullptr;
  QAction *iSteam = nullptr;
  QAction *iShift = nullptr;
  QAction *iExportViews = nullptr;
  QAction *iImportViews = nullptr;
  QAction *iRedrawScale = nullptr;
  QAction *iZoomIn = nullptr;
  QAction *iZoomOut = nullptr;
  QAction *iActualSize = nullptr;
};

} // namespace kwy
