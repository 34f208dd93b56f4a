/*
 * Answers the program's prompt requests with modal Qt dialogs: message boxes, text input, file,
 * folder and colour choices, and the recovery list. Each request is translated into Qt's terms,
 * shown over the window BoxParent picks, and its result translated back. In the text, file, folder
 * and colour requests a cancelled dialog comes back as an empty optional, so callers can tell it
 * from a value.
 */
#include "ui/dialogs/qt_prompter.h"

#include "ui/dialogs/input_text_dialog.h"
#include "ui/dialogs/recovery_form.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kwy {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon) {
  switch (icon) {
  case PromptIcon::Information: return QMessageBox::Information;
  case PromptIcon::Warning: return QMessageBox::Warning;
  case PromptIcon::Error: return QMessageBox::Critical;
  case PromptIcon::Question: return QMessageBox::Question;
  case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(PromptButtons buttons) {
  switch (buttons) {
  case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
  case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
  case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  case PromptButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

} // namespace

// Turns "description|patterns" pairs into Qt's filter list: "Documents
// (*.kwy)|*.kwy|Pictures|*.bmp;*.png" becomes "Documents (*.kwy);;Pictures (*.bmp *.png)". A last
// part without a partner is dropped, and an empty filter gives an empty list.
QString QtPrompter::QtFilter(const QString &filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString shown = QStringLiteral("(%1)").arg(patterns);
    // Descriptions usually name their patterns already, "Documents (*.kwy)";
    // the dialog takes the patterns from that ending, so it is not repeated.
    filters << (parts[i].endsWith(shown) ? parts[i] : QStringLiteral("%1 %2").arg(parts[i], shown));
  }
  return filters.join(QStringLiteral(";;"));
}

// The owner set by the caller comes first, then the modal dialog now open, so that a box does not
// open behind the window that blocks the others; the parent given to the prompter is the last
// resort.
QWidget *QtPrompter::BoxParent() const {
  if (auto *window = qobject_cast<QWidget *>(Owner()))
    return window;
  if (QWidget *modal = QApplication::activeModalWidget())
    return modal;
  return parent_;
}

QString QtPrompter::BoxText(const QString &text) {
  return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

PromptAnswer QtPrompter::Message(PromptIcon icon, PromptButtons buttons, const QString &caption,
                                 const QString &text) {
  QMessageBox box(BoxIcon(icon), caption, BoxText(text), BoxButtons(buttons), BoxParent());
  switch (box.exec()) {
  case QMessageBox::Yes: return PromptAnswer::Yes;
  case QMessageBox::No: return PromptAnswer::No;
  case QMessageBox::Cancel: return PromptAnswer::Cancel;
  case QMessageBox::Ok: return PromptAnswer::Ok;
  // Any other result counts as OK when that is the only button and otherwise as Cancel, even for a
  // Yes/No box, so callers of those must be ready for Cancel too.
  default: return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
  }
}

std::optional<QString> QtPrompter::InputText(const InputTextRequest &request) {
  const QString cancel =
      request.cancelCaption.isEmpty() ? QStringLiteral("Cancel") : request.cancelCaption;
  TInputTextDialog dialog(request.caption, BoxText(request.prompt), request.text, request.maxLength,
                          cancel, BoxParent());
  if (!request.okCaption.isEmpty())
    dialog.OkButton->setText(request.okCaption);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  // An accepted but empty text is returned as an empty string, distinct from the nullopt of a
  // cancel.
  return dialog.Value();
}

std::optional<QString> QtPrompter::OpenFile(const FileDialogRequest &request) {
  const QString path = QFileDialog::getOpenFileName(BoxParent(), request.title, request.folder,
                                                    QtFilter(request.filter));
  return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> QtPrompter::SaveFile(const FileDialogRequest &request) {
  // A dialog object is used in place of the static getSaveFileName because that call has no
  // parameter for a default suffix.
  QFileDialog dialog(BoxParent(), request.title, request.folder, QtFilter(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(request.defaultExtension);
  if (!request.fileName.isEmpty())
    dialog.selectFile(request.fileName);
  if (!request.confirmOverwrite)
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<std::uint32_t> QtPrompter::ChooseColor(const ColorDialogRequest &request) {
  // Colours are packed with red in the lowest byte, the reverse of QRgb: 0xFF8000 is red 0, green
  // 128, blue 255. The top byte is ignored.
  const auto toQColor = [](std::uint32_t rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
  };
  // The custom colours belong to QColorDialog as a whole, so they are set before it opens;
  // request.customColors must hold at least 16 entries.
  for (int i = 0; i < 16; ++i)
    QColorDialog::setCustomColor(i, toQColor(request.customColors[i]));
  const QColor c = QColorDialog::getColor(toQColor(request.color), BoxParent());
  // QColorDialog reports a cancel as an invalid colour; without this test it would be returned as
  // black.
  if (!c.isValid())
    return std::nullopt;
  return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

std::optional<QString> QtPrompter::ChooseFolder(const QString &prompt, const QString &folder) {
  const QString path = QFileDialog::getExistingDirectory(BoxParent(), prompt, folder);
  return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

RecoveryChoice QtPrompter::ChooseRecoveryCopies(const RecoveryRequest &request) {
  TRecoveryForm dialog(request, BoxParent());
  // The result of exec is not needed: the choice is read from the dialog however it was closed.
  dialog.exec();
  return dialog.Choice();
}

} // namespace kwy
