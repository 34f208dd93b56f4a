#include "core/files/zoom_file_name.h"

#include "core/model/vehicle.h"
#include "core/platform/path_compare.h"

#include <algorithm>
#include <limits>

namespace kwy {

namespace {

// The rule, once: the parts after the document's name and their extensions.
constexpr QChar NumberSeparator = u'-';
constexpr int MinNumberDigits = 2;
constexpr char OlderZoom2Extension[] = ".fzz";
// What makes a file of the folder another document, whose zoom files those
// of its name are.
constexpr char DocumentExtension[] = ".kwy";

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

// Whether a zoom file's path up to its numbers is `documentStem`: the
// folders as the file system compares them, the file names in `nameCase`.
bool SameStem(const QString &stem, const QString &documentStem, Qt::CaseSensitivity nameCase) {
  if (nameCase == FileNameCase())
    return SamePath(stem, documentStem);
  const qsizetype name = NameStart(stem);
  const qsizetype documentName = NameStart(documentStem);
  return SamePath(stem.left(name), documentStem.left(documentName)) &&
         stem.mid(name).compare(documentStem.mid(documentName), nameCase) == 0;
}

// Reads the end of a zoom file's name or path, "-ff-vv" and the extension of
// a layer (compared in `nameCase`), into `key`; where the part before it
// ends, or -1 when `path` does not end so.
qsizetype ReadZoomEnd(QStringView path, Qt::CaseSensitivity nameCase, ZoomFileKey &key) {
  for (const int layer : {LayerZoom2, LayerZoom4})
    for (const ZoomNameForm form : {ZoomNameForm::Current, ZoomNameForm::Older}) {
      const QString extension = ExtensionOf(layer, form);
      if (extension.isEmpty() || !path.endsWith(extension, nameCase))
        continue;
      const QStringView stem = path.first(path.size() - extension.size());
      key = {0, 0, layer, form};
      const qsizetype vehicleAt = ReadNumberBack(stem, stem.size(), key.vehicle);
      return vehicleAt < 0 ? -1 : ReadNumberBack(stem, vehicleAt, key.fleet);
    }
  return -1;
}

// Whose zoom file `path` is, its file name compared in `nameCase`.
std::optional<ZoomFileKey> KeyOf(const QString &path, const QString &documentPath,
                                 Qt::CaseSensitivity nameCase) {
  ZoomFileKey key;
  const qsizetype stemEnd = ReadZoomEnd(path, nameCase, key);
  if (stemEnd < 0 || !SameStem(path.left(stemEnd), WithoutExtension(documentPath), nameCase))
    return std::nullopt;
  return key;
}

// The document's name without the extension in the zoom file name `name`,
// as spelled there; empty for a name of no document's zoom file.
QString StemOf(const QString &name) {
  ZoomFileKey key;
  const qsizetype stemEnd = ReadZoomEnd(name, Qt::CaseInsensitive, key);
  return stemEnd > 0 ? name.left(stemEnd) : QString();
}

// Whether the file `name` of `folder`, which differs from the zoom file name
// `own` only in letter case, may hold that zoom file: its document name is
// the same as spelled in `own` (only the extension differs), or no other
// document of the folder has that name, in any letter case: where two
// documents could have renamed it, it is neither's.
bool LeftToDocument(const FolderFiles &folder, const QString &name, const QString &own) {
  const QString stem = StemOf(name);
  const QString ownStem = StemOf(own);
  if (stem.isEmpty() || stem == ownStem)
    return true;
  const QStringList documents = folder.Spellings(stem + QLatin1String(DocumentExtension));
  return std::all_of(documents.begin(), documents.end(), [&ownStem](const QString &document) {
    return WithoutExtension(document) == ownStem;
  });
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
  return KeyOf(path, documentPath, FileNameCase());
}

std::optional<ZoomFileKey> ZoomFileOf(const QString &path, const QString &documentPath,
                                      const FolderFiles &folder) {
  if (std::optional<ZoomFileKey> key = ZoomFileOf(path, documentPath))
    return key;
  std::optional<ZoomFileKey> key = KeyOf(path, documentPath, Qt::CaseInsensitive);
  if (!key)
    return std::nullopt;
  const QString name = path.mid(NameStart(path));
  const QString own = ZoomFilePath(documentPath, *key);
  if (!LeftToDocument(folder, name, own.mid(NameStart(own))))
    return std::nullopt;
  return key;
}

QString ZoomFileSpelling(const FolderFiles &folder, const QString &name) {
  const QStringList spellings = folder.Spellings(name);
  if (spellings.contains(name))
    return name;
  if (spellings.size() != 1 || !LeftToDocument(folder, spellings.first(), name))
    return {};
  return spellings.first();
}

int ZoomFileNumber(std::size_t position, int storedNumber) {
  return int(position & ~std::size_t(0xFF)) | (storedNumber & 0xFF);
}

} // namespace kwy
