#include "core/files/zoom_file_name.h"

#include "core/model/vehicle.h"
#include "core/platform/path_compare.h"

#include <limits>

namespace kwy {

namespace {

// The rule, once: the parts after the document's name and their extensions.
constexpr QChar NumberSeparator = u'-';
constexpr int MinNumberDigits = 2;
constexpr char OlderZoom2Extension[] = ".fzz";

QString ExtensionOf(int layer, ZoomNameForm form) {
  if (form == ZoomNameForm::Older)
    return layer == LayerZoom2 ? QString::fromLatin1(OlderZoom2Extension) : QString();
  return QStringLiteral(".fz") + QChar(u'0' + LayerScale(layer));
}

// Where the file name of a path starts.
qsizetype NameStart(const QString &path) {
  return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

// The document path up to its file name's extension.
QString WithoutExtension(const QString &path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot >= NameStart(path) ? path.left(dot) : path;
}

QString Number(int value) {
  return QStringLiteral("%1").arg(value, MinNumberDigits, 10, QChar(u'0'));
}

// Reads NumberSeparator and a number of at least MinNumberDigits digits that
// end at `end` of `stem`, from the back; the position of the separator, or
// -1 when the stem does not end so.
qsizetype ReadNumberBack(QStringView stem, qsizetype end, int &value) {
  qsizetype start = end;
  while (start > 0 && stem[start - 1].isDigit() && stem[start - 1].unicode() < 0x80)
    --start;
  if (end - start < MinNumberDigits || start == 0 || stem[start - 1] != NumberSeparator)
    return -1;
  bool ok = false;
  value = stem.sliced(start, end - start).toInt(&ok);
  if (!ok)
    value = std::numeric_limits<int>::max();
  return start - 1;
}

} // namespace

QString ZoomBaseName(const QString &documentPath, int fleet, int vehicle) {
  if (fleet == -1 || vehicle == -1)
    return {};
  return WithoutExtension(documentPath) + NumberSeparator + Number(fleet) + NumberSeparator +
         Number(vehicle);
}

QString ZoomExtension(int layer) { return ExtensionOf(layer, ZoomNameForm::Current); }

QStringList ZoomExtensions(int layer) {
  QStringList extensions{ExtensionOf(layer, ZoomNameForm::Current)};
  if (const QString older = ExtensionOf(layer, ZoomNameForm::Older); !older.isEmpty())
    extensions << older;
  return extensions;
}

QString ZoomFilePath(const QString &documentPath, const ZoomFileKey &key) {
  return ZoomBaseName(documentPath, key.fleet, key.vehicle) + ExtensionOf(key.layer, key.form);
}

std::optional<ZoomFileKey> ZoomFileOf(const QString &path, const QString &documentPath) {
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    for (const ZoomNameForm form : {ZoomNameForm::Current, ZoomNameForm::Older}) {
      const QString extension = ExtensionOf(layer, form);
      if (extension.isEmpty() || !path.endsWith(extension, FileNameCase()))
        continue;
      const QStringView stem = QStringView(path).first(path.size() - extension.size());
      ZoomFileKey key{0, 0, layer, form};
      const qsizetype vehicleAt = ReadNumberBack(stem, stem.size(), key.vehicle);
      const qsizetype fleetAt = vehicleAt < 0 ? -1 : ReadNumberBack(stem, vehicleAt, key.fleet);
      if (fleetAt >= 0 && SamePath(stem.first(fleetAt).toString(), WithoutExtension(documentPath)))
        return key;
    }
  }
  return std::nullopt;
}

int ZoomFileNumber(std::size_t position, int storedNumber) {
  return int(position & ~std::size_t(0xFF)) | (storedNumber & 0xFF);
}

} // namespace kwy
