/*
 * Finds files of an installation on disks where letter case counts, although the spelling in the
 * game's folder is arbitrary. GamePath tries the exact spelling, then walks the path component by
 * component with MatchEntry; the folder test and the alternative zoom lookup both rest on it.
 * Names are glued to the folder without a separator, so BrowsedInstallationFolder has to supply
 * the trailing one.
 */
#include "core/import/game_paths.h"

#include "core/files/zoom_file_name.h"
#include "core/model/vehicle.h"

#include <QDir>
#include <QFileInfo>

namespace kwy {

namespace {

bool IsSeparator(QChar c) {
#ifdef Q_OS_WIN
  return c == u'/' || c == u'\\';
#else
  return c == u'/';
#endif
}

qsizetype LastSeparator(const QString &path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (IsSeparator(path[i]))
      return i;
  return -1;
}

// The entry of `folder` named `name` ignoring case, or `name` itself.
QString MatchEntry(const QString &folder, const QString &name) {
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  // Hidden entries count too, and sorting by name makes the choice among several spellings
  // repeatable.
  const QStringList entries = dir.entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0)
      return entry;
  return name;
}

// "%05d-%02d" of the set and vehicle numbers.
QString AlternativeZoomName(int set, int vehicle) {
  return QStringLiteral("%1-%2").arg(set, 5, 10, QChar(u'0')).arg(vehicle, 2, 10, QChar(u'0'));
}

} // namespace

QString GamePath(const QString &folder, const QString &name) {
  const QString exact = folder + name;
  if (QFileInfo::exists(exact))
    return exact;
  // With "/g/KOLP/" the cut falls after the last slash and only `name` is looked up; with
  // "/g/KOLP" the first component becomes "KOLPkolp.ini". Folders before the cut are taken as
  // spelled.
  const qsizetype cut = LastSeparator(folder) + 1;
  QString resolved = folder.left(cut);
  const QStringList parts = (folder.mid(cut) + name).split(u'/');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString &part = parts[i];
    // `resolved` already holds the matched spelling of the parents, so the lookup lists the real
    // folder. Empty parts come from doubled or trailing slashes, which are kept.
    if (!part.isEmpty())
      resolved += QFileInfo::exists(resolved + part) ? part : MatchEntry(resolved, part);
    if (i + 1 < parts.size())
      resolved += u'/';
  }
  return resolved;
}

bool IsInstallationFolder(const QString &folder) {
  return QFileInfo(folder).isDir() &&
         QFileInfo(GamePath(folder, QLatin1String(CatalogueFileName))).isFile() &&
         QFileInfo(GamePath(folder, QLatin1String(GameIniFileName))).isFile();
}

QString BrowsedInstallationFolder(QString folder, FolderCase letters) {
  folder = QDir::toNativeSeparators(folder);
  // Only a-z change; a letter such as "ä" keeps its case.
  if (letters == FolderCase::Upper)
    for (QChar &c : folder)
      if (c >= u'a' && c <= u'z')
        c = QChar(c.unicode() - u'a' + u'A');
  if (folder.isEmpty() || !IsSeparator(folder.back()))
    folder += QDir::separator();
  return folder;
}

FolderCase BrowsedFolderCase() {
#ifdef Q_OS_WIN
  return FolderCase::Upper;
#else
  return FolderCase::AsChosen;
#endif
}

QString AlternativeZoomBase(const QString &folder, int set, int vehicle) {
  return folder + QLatin1String(AlternativeZoomFolderName) + QDir::separator() +
         AlternativeZoomName(set, vehicle);
}

std::optional<QString> FindAlternativeZoomFile(const QString &folder, int set, int vehicle,
                                               int layer) {
  // The exact names first, in the order of the extensions, without listing
  // the folder for each vehicle.
  const QString base = AlternativeZoomBase(folder, set, vehicle);
  for (const QString &extension : ZoomExtensions(layer))
    if (QFileInfo(base + extension).isFile())
      return base + extension;
  // The slower pass ignoring case: set 5000, vehicle 3 gives "zoom2/05000-03", joined with "/"
  // because GamePath splits `name` at that and not at the platform's separator.
  const QString name =
      QLatin1String(AlternativeZoomFolderName) + u'/' + AlternativeZoomName(set, vehicle);
  const QStringList extensions = layer == LayerZoom4
                                     ? QStringList{QStringLiteral(".fz4")}
                                     : QStringList{QStringLiteral(".fz2"), QStringLiteral(".fzz")};
  for (const QString &extension : extensions) {
    const QString path = GamePath(folder, name + extension);
    if (QFileInfo(path).isFile())
      return path;
  }
  return std::nullopt;
}

} // namespace kwy
