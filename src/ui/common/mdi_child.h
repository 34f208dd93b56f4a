#pragma once

#include "ui/common/window_context.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace kwy {

class TFileForm;

// Window tags tell the kinds of MDI children apart; a file window's tag is its
// index in the main window's FileForms when it was appended (0 or more).
inline constexpr int VehicleFormTag = -2;
inline constexpr int FleetFormTag = -1;
inline constexpr int TrainFormTag = -3;

// What every document window of the main window has: the context the shell
// gave it, a tag, an Edit menu that the main window shows between File and
// Options while the window is active, language texts that follow every
// language load, and the file window of the document it belongs to.
class TMdiChild : public QWidget {
  Q_OBJECT

public:
  TMdiChild(const WindowContext &context, int tag);

  const WindowContext &Context() const { return context_; }
  int Tag() const { return tag_; }

  // The window's Edit menu, merged into the main menu bar while it is active;
  // null for a window without one.
  QMenu *EditMenu() const { return mEdit; }
  // Its menus that the main menu bar shows between File and Options while it
  // is active, in their order: the Edit menu and a vehicle editor's View menu.
  QList<QMenu *> MergedMenus() const;

  // Sets the window's texts with non-consuming lookups.
  virtual void ApplyLanguage(LanguageApply when) = 0;
  // The file window of the document this window belongs to.
  virtual TFileForm *OwnerFileForm() = 0;

  // The MDI frame window around this one, once the main window has added it.
  QMdiSubWindow *SubWindow() const;
  void BringToFront();
  // Closes the window as the user would; false when it refused.
  bool CloseWindow();

protected:
  QString Text(int number) const { return context_.Text(number); }
  Prompter &Prompts() const { return context_.prompter; }
  DocumentShell &Shell() const { return context_.shell; }

  QPointer<QMenu> mEdit;
  QPointer<QMenu> mView;

private:
  const WindowContext context_;
  int tag_;
};

} // namespace kwy
