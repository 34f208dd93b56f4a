#pragma once

#include "core/model/pixel_word.h"
#include "core/tools/tool.h"
#include "render/display_color.h"
#include "ui/common/lang_lookup.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace kwy {

class ColorShape;
class Prompter;
class TVehicleForm;

// Which display variants the active editor's vehicle offers besides normal.
struct DisplayChoices {
  bool extraSide = false;
  bool doors = false;
  bool both = false;
};

// The panel on the main window's right edge with the editing state that all
// vehicle editors share: the tool, the two mouse colours and their types, day
// and night, the layout and single selection. It shows what belongs to the
// active editor (display variant, zoom, selection size) and forwards its
// clipboard, transform, zoom and display commands to that editor only; the
// editors read its state while they draw and call back into it.
class ToolPanel : public QWidget {
  Q_OBJECT

public:
  static constexpr int PanelWidth = 206;
  static constexpr int MinScreenZoom = 1;
  static constexpr int MaxScreenZoom = 8;

  // Texts are read through `text`; dialogs go through `prompter`.
  ToolPanel(Prompter &prompter, LangLookup text, QWidget *parent = nullptr);

  // Any height will do: below the panel's own height its lowest controls are
  // cut off, so the panel never makes the main window taller.
  QSize minimumSizeHint() const override { return QSize(PanelWidth, 0); }

  // The work space whose vehicle editors the panel serves.
  void SetMdiArea(QMdiArea *area);
  // The active MDI child when it is a vehicle editor, else null.
  TVehicleForm *ActiveEditor() const;
  // Every open vehicle editor, front-most first.
  QList<TVehicleForm *> Editors() const;

  Prompter &Prompts() const { return prompter_; }
  QString Text(int number) const { return text_(number, LangEntry::Keep); }

  // The main window's texts of the panel, read with consuming lookups.
  void ApplyLanguage();

  // State read by the editors.
  PixelWord MouseColor(int slot) const { return mouseColors_[slot]; }
  PixelWord SavedColor(int slot) const { return savedColors_[slot]; }
  int Layout() const { return layout_; }
  Tool CurrentTool() const;
  // Cursor number (of the application's cursor table) of the pressed tool.
  int CurrentCursor() const;
  kwy::NightMode NightMode() const;
  // The captions of the night and display radio buttons, without their
  // keyboard marks: another window that offers the same choices names them
  // in the same words.
  QString NightModeCaption(kwy::NightMode mode) const;
  QString DisplayModeCaption(int displayMode) const;
  bool SingleSelection() const;
  void SetSingleSelection(bool on);
  // The fill tool's option: fill the area, or replace the colour everywhere.
  FillMode CurrentFillMode() const;
  // The grid between the cells, in every editor.
  bool PixelGrid() const { return pixelGrid_; }
  void SetPixelGrid(bool on);
  // The name of a colour type, as the type lists show it.
  QString ColorTypeName(int type) const;

  // Sets slot 0 (left button) or 1 (right button): the word, the swatch and
  // the RGB label in the word's daylight colour, and the type list as `list`
  // says.
  void SetMouseColor(int slot, PixelWord word, TypeList list);
  // Both slots at the start values: white and Transparent.
  void SetStartColors();
  void SetLayout(int layout);
  // The Save button works while a document is open.
  void SetSaveEnabled(bool enabled);
  // Presses a tool button as a click would.
  void PressTool(Tool tool);
  // The key that chooses `tool` while an editor has the focus, as its hint shows.
  static QKeySequence ToolKey(Tool tool);
  // The keys that zoom an editor in (step +1) or out (-1), as the zoom
  // buttons' hints and the View menu show them, and the key of zoom 1.
  static QList<QKeySequence> ZoomKeys(int step);
  static QKeySequence ActualSizeKey();

  // What the panel shows of the active editor, brought up to date when the
  // active window changes: display radios, selection size, zoom buttons.
  void ActiveWindowChanged();
  void UpdateSelectionInfo();
  void UpdateDisplayRadios();
  void UpdateZoomButtons();
  // Every other editor takes over the selection of `source`.
  void CopySelectionToAll(TVehicleForm *source);
  // Shows the active editor's display choices: normal and the variants of
  // `choices` enabled, the radio of `displayMode` checked.
  void ShowDisplayChoices(const DisplayChoices &choices, int displayMode);

  // Event handlers, public so that the owner and tests can run them as the
  // controls do.
  void ToolChange();
  void ChooseColor(int slot); // sFGMouseDown, sBGMouseDown
  void ColorTypeChange(int slot, int type);
  void DaylightClick();
  void DisplayRadioClick();
  void tbZoomInClick();
  void tbZoomOutClick();
  void cbSingleSelClick();

signals:
  // The Save button: File, Save of the main window.
  void SaveRequested();

private:
  struct ColorSlot {
    ColorShape *shape = nullptr;
    QLabel *label = nullptr;
    QComboBox *types = nullptr;
  };

  void BuildColorGroup();
  void BuildToolBar();
  void BuildRadios();
  void BuildButtons();
  QGroupBox *RadioGroup(const char *name, const std::array<const char *, 4> &radios,
                        std::array<QRadioButton *, 4> &out);
  void ZoomActiveEditor(int step);
  void ForwardTransform(int kind);

  Prompter &prompter_;
  LangLookup text_;
  QPointer<QMdiArea> mdiArea_;

  std::array<PixelWord, 2> mouseColors_{0x00FFFFFFu, Transparent};
  std::array<PixelWord, 2> savedColors_{0x00FFFFFFu, Transparent};
  int layout_ = 0;

  QGroupBox *ColorGroup = nullptr;
  std::array<ColorSlot, 2> slots_;
  QToolBar *ToolBar = nullptr;
  std::array<QToolButton *, ToolCount> toolButtons_{};
  QButtonGroup *toolGroup_ = nullptr;
  QToolButton *tbZoomIn = nullptr;
  QToolButton *tbZoomOut = nullptr;
  QCheckBox *cbSingleSel = nullptr;
  QCheckBox *cbFillEverywhere = nullptr;
  bool pixelGrid_ = false;
  QGroupBox *DaylightGroup = nullptr;
  std::array<QRadioButton *, 4> nightRadios_{}; // rbDaylight, rbNight012, rbNight01, rbNight0
  QGroupBox *DisplayGroup = nullptr;
  std::array<QRadioButton *, 4> displayRadios_{}; // rbNormal, rbSide2, rbDoors, rbBoth
  QLabel *SelLabel = nullptr;
  QPushButton *bCopy = nullptr;
  QPushButton *bPaste = nullptr;
  QPushButton *bMirrorHor = nullptr;
  QPushButton *bMirrorVer = nullptr;
  QPushButton *bRotate = nullptr;
  QPushButton *bSave = nullptr;
};

} // namespace kwy
