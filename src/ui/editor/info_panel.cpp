/*
 * Stacks the information edits under a caption and keeps two buttons in the top right corner. The
 * constructor fixes the vertical positions, while resizeEvent derives widths and button places
 * from the panel's width.
 */
#include "ui/editor/info_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kwy {
namespace {

constexpr int EditLeft = 3;
constexpr int EditWidthLess = 7;
constexpr int FirstEditTop = 20;
constexpr int EditPitch = 23;
constexpr int ButtonSize = 17;

} // namespace

InfoPanel::InfoPanel(QWidget *parent) : QFrame(parent) {
  setObjectName("InfoPanel");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->move(EditLeft, 3);
  for (int i = 0; i < InfoCount; ++i) {
    Info[i] = new QLineEdit(this);
    Info[i]->setObjectName(QStringLiteral("Info%1").arg(i));
    // Tops run 20, 43, 66 and so on, one pitch apart.
    Info[i]->move(EditLeft, FirstEditTop + i * EditPitch);
  }
  bHide = new QToolButton(this);
  bHide->setObjectName("bHide");
  bHide->setArrowType(Qt::DownArrow);
  bMenu = new QToolButton(this);
  bMenu->setObjectName("bMenu");
  bMenu->setArrowType(Qt::RightArrow);
  for (QToolButton *b : {bHide, bMenu}) {
    b->setAutoRaise(true);
    b->setFixedSize(ButtonSize, ButtonSize);
  }
  setMinimumHeight(FirstEditTop + InfoCount * EditPitch);
}

void InfoPanel::resizeEvent(QResizeEvent *event) {
  QFrame::resizeEvent(event);
  for (QLineEdit *edit : Info)
    edit->resize(width() - EditWidthLess, edit->sizeHint().height());
  // The order matters: bHide is placed from bMenu's new position, and the label then ends where
  // bHide begins.
  bMenu->move(width() - bMenu->width(), 0);
  bHide->move(bMenu->x() - bHide->width(), 0);
  Label1->resize(bHide->x() - EditLeft, FirstEditTop - 3);
}

} // namespace kwy
