/*
 * Joins the view name and cell, the colour where there is one, and the type name into one line of
 * text. The caller supplies names and sentence patterns through two callbacks.
 */
#include "core/tools/pixel_readout.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/editor.h"
#include "core/model/vehicle.h"

namespace kwy {

namespace {

// Between the parts of the readout.
const QString Gap = QStringLiteral("   ");

} // namespace

QString DescribePixel(const PixelReadout &readout, const std::function<QString(int)> &text,
                      const std::function<QString(int)> &typeName) {
  // A view out of range falls back to 0, which keeps the text index below among the consecutive
  // view names.
  const int view = readout.view >= 0 && readout.view < ViewCount ? readout.view : 0;
  const QString name = text(texts::editor::ViewRightSide + view);
  QString description =
      readout.rowFromBottom
          ? FormatLangText(text(texts::editor::SidePointerReadout), name, readout.cell.x(),
                           readout.cell.y(), *readout.rowFromBottom)
          : FormatLangText(text(texts::editor::PointerReadout), name, readout.cell.x(),
                           readout.cell.y());
  const int type = ColorTypeOf(readout.word);
  if (type != ColorTransparent && type != ColorHalfTransparent) {
    // Red is the lowest byte: 0x102030 reads as 48, 32, 16. Higher bits are left out.
    const PixelWord w = readout.word;
    description +=
        Gap +
        QStringLiteral("RGB = %1, %2, %3").arg(w & 0xFF).arg((w >> 8) & 0xFF).arg((w >> 16) & 0xFF);
  }
  return description + Gap + typeName(type);
}

} // namespace kwy
