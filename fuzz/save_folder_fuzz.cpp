// The decisions of an open and a save in a folder that others may have
// filled: which journals are acted on, which leftovers go, which names are
// followed or replaced. Input: a folder built entry by entry (folder_input.h),
// with files, links, hard links, folders, pipes, modes and journals among the
// document's own names, names another document shares and files outside its
// folder. The document is opened and saved (a fresh one when it cannot be
// opened).
//
// Nothing may change but the document's own names (its file, its zoom files,
// its temporary files, journals and lock) and what the links at them lead to
// or their files' other names hold: every other entry keeps its kind, mode,
// content and link, and nothing new appears elsewhere but a temporary file
// beside where such a link leads.
#include "folder_input.h"
#include "memory_folder.h"

#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/files/zoom_file_name.h"
#include "core/io/byte_reader.h"
#include "core/platform/file_replace.h"
#include "core/save/document_lock.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/journal_file.h"
#include "core/save/temporary_names.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kwy;

namespace {

const QString &Root() { return fuzz::MemoryFolder(QStringLiteral("root")); }

QString PathOf(int name) {
  return Root() + u'/' + QLatin1String(fuzz::FolderNames[name % fuzz::FolderNameCount]);
}

QString Document() { return Root() + QStringLiteral("/data/set1.kwy"); }

// What stands at a path, its link not followed.
struct Entry {
  mode_t mode = 0;
  QByteArray content; // a regular file's bytes, a link's target
  ino_t inode = 0;
  bool operator==(const Entry &other) const {
    return mode == other.mode && content == other.content;
  }
};

std::map<QString, Entry> Snapshot() {
  std::map<QString, Entry> entries;
  QDirIterator it(Root(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
      std::abort();
    Entry entry{st.st_mode, {}, st.st_ino};
    if (S_ISLNK(st.st_mode)) {
      entry.content = QFile::encodeName(QFileInfo(path).symLinkTarget());
    } else if (S_ISREG(st.st_mode)) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly))
        entry.content = file.readAll();
    }
    entries[path] = entry;
  }
  return entries;
}

// The names of the document's own, which a save may make, change and remove.
bool Own(const QString &path) {
  const QFileInfo info(path);
  if (info.absolutePath() != QFileInfo(Document()).absolutePath())
    return false;
  const QString name = info.fileName();
  if (name == QLatin1String("set1.kwy") || ZoomFileOf(path, Document()) ||
      IsTemporaryNameOf(name, QStringLiteral("~set1.tmp")) ||
      IsTemporaryNameOf(name, QStringLiteral("~set1.journal")) ||
      name.startsWith(QLatin1String("~set1.lock")))
    return true;
  // A zoom file's temporary file: ~NAME.tmp with a part before .tmp or not.
  if (!name.startsWith(u'~') || !name.endsWith(QLatin1String(".tmp")))
    return false;
  QString inner = name.mid(1, name.size() - 5);
  if (!ZoomFileOf(info.dir().filePath(inner), Document()))
    inner.truncate(std::max<qsizetype>(inner.lastIndexOf(u'.'), 0));
  return ZoomFileOf(info.dir().filePath(inner), Document()) &&
         IsTemporaryNameOf(name, QFileInfo(ZoomTemporaryPath(inner)).fileName());
}

// Where the links at the document's own names lead, and the files there
// (their inodes: all their names), before and after.
struct Reached {
  std::set<QString> targets;
  std::set<ino_t> inodes;
};

void AddReached(const std::map<QString, Entry> &entries, Reached &reached) {
  for (const auto &[path, entry] : entries) {
    if (!Own(path))
      continue;
    if (S_ISREG(entry.mode))
      reached.inodes.insert(entry.inode);
    if (!S_ISLNK(entry.mode))
      continue;
    // Every link on the way, and the file at its end.
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops) {
      const QString target = QDir::cleanPath(info.symLinkTarget());
      reached.targets.insert(target);
      info = QFileInfo(target);
    }
    if (const auto found = entries.find(info.absoluteFilePath()); found != entries.end())
      reached.inodes.insert(found->second.inode);
  }
}

bool BesideAReachedFile(const QString &path, const Reached &reached) {
  for (const QString &target : reached.targets)
    if (QFileInfo(target).absolutePath() == QFileInfo(path).absolutePath() &&
        (IsTemporaryNameOf(QFileInfo(path).fileName(),
                           QFileInfo(TemporaryPath(target)).fileName()) ||
         IsTemporaryNameOf(QFileInfo(path).fileName(),
                           QFileInfo(ZoomTemporaryPath(target)).fileName())))
      return true;
  return false;
}

void Check(const std::map<QString, Entry> &before, const std::map<QString, Entry> &after) {
  Reached reached;
  AddReached(before, reached);
  AddReached(after, reached);
  for (const auto &[path, entry] : before) {
    if (Own(path) || reached.targets.count(path))
      continue;
    const auto now = after.find(path);
    if (now == after.end())
      std::abort(); // removed
    if (!(now->second == entry) && !reached.inodes.count(entry.inode))
      std::abort(); // changed
  }
  for (const auto &[path, entry] : after)
    if (!before.count(path) && !Own(path) && !reached.targets.count(path) &&
        !BesideAReachedFile(path, reached))
      std::abort(); // made
}

TDocument SampleDocument(int variant) {
  TDocument doc;
  doc.InfoText = QStringLiteral("variant %1").arg(variant);
  for (int f = 0; f < 1 + (variant & 1); ++f) {
    auto fleet = std::make_unique<TFleet>();
    for (int v = 0; v < 1 + (variant >> 1 & 1); ++v) {
      auto vehicle = std::make_unique<TVehicle>();
      vehicle->Length = std::uint16_t(8 + v);
      vehicle->SideHeight[LayerNormal] = 4;
      vehicle->Width[LayerNormal] = 3;
      vehicle->FrontHeight[LayerNormal] = 4;
      if (variant & 4) {
        vehicle->CreateLayer(LayerZoom2);
        vehicle->SideHeight[LayerZoom2] = 8;
        vehicle->Width[LayerZoom2] = 6;
        vehicle->FrontHeight[LayerZoom2] = 8;
        vehicle->ZoomModified[LayerZoom2] = true;
      }
      fleet->Vehicles.push_back(std::move(vehicle));
    }
    doc.Fleets.push_back(std::move(fleet));
  }
  return doc;
}

// Writes a regular file; what else stands at the path (a pipe, a link)
// stays as it is.
void WriteFile(const QString &path, QByteArrayView bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      ::write(fd, bytes.data(), std::size_t(bytes.size())) < 0) {
    // A full disk makes a shorter folder; the check holds all the same.
  }
  ::close(fd);
}

QString NameOnly(int name) { return QFileInfo(PathOf(name)).fileName(); }

void Build(ByteReader &in) {
  constexpr int MaxEntries = 24;
  for (int n = 0; n < MaxEntries && !in.AtEnd(); ++n) {
    const auto kind = fuzz::FolderEntry(in.U8() % std::uint8_t(fuzz::FolderEntry::Count));
    const int name = in.U8();
    const std::uint8_t value = in.U8();
    if (in.Failed())
      return;
    const QString path = PathOf(name);
    const QByteArray encoded = QFile::encodeName(path);
    switch (kind) {
    case fuzz::FolderEntry::Bytes: {
      const std::uint16_t length = in.U16();
      WriteFile(path, in.Take(std::min<qsizetype>(length, in.Remaining())));
      break;
    }
    case fuzz::FolderEntry::Document: WriteFile(path, DocumentBytes(SampleDocument(value))); break;
    case fuzz::FolderEntry::Zoom: {
      TDocument doc = SampleDocument(value | 4);
      ByteWriter out;
      WriteZoomRecord(out, *doc.Fleets[0]->Vehicles[0], LayerZoom2);
      WriteFile(path, out.data());
      break;
    }
    case fuzz::FolderEntry::Link: {
      const QString target =
          value & 0x80 ? QDir(QFileInfo(path).absolutePath()).relativeFilePath(PathOf(value & 0x7F))
                       : PathOf(value);
      ::symlink(QFile::encodeName(target).constData(), encoded.constData());
      break;
    }
    case fuzz::FolderEntry::HardLink:
      ::link(QFile::encodeName(PathOf(value)).constData(), encoded.constData());
      break;
    case fuzz::FolderEntry::Folder: QDir().mkpath(path); break;
    case fuzz::FolderEntry::Pipe: ::mkfifo(encoded.constData(), 0644); break;
    case fuzz::FolderEntry::Journal: {
      SaveJournal journal{value & 1 ? QStringLiteral("set1.kwy") : NameOnly(value >> 1), {}};
      const int steps = in.U8() % 8;
      for (int k = 0; k < steps && !in.Failed(); ++k) {
        const std::uint8_t action = in.U8();
        const std::uint8_t target = in.U8();
        const int temporary = in.U8();
        const int final = in.U8();
        journal.steps.push_back({JournalAction(1 + action % 3), JournalTarget(target % 2),
                                 action % 3 == 2 ? QString() : NameOnly(temporary),
                                 NameOnly(final)});
      }
      WriteFile(path, JournalBytes(journal));
      break;
    }
    case fuzz::FolderEntry::Mode: {
      static constexpr mode_t modes[] = {0444, 0644, 0600, 0000, 0755, 01777};
      ::chmod(encoded.constData(), modes[value % (sizeof(modes) / sizeof(modes[0]))]);
      break;
    }
    case fuzz::FolderEntry::Count: break;
    }
  }
}

// Everything back to what may be removed, whatever the modes said.
void Clear() {
  QDirIterator it(Root(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    ::chmod(QFile::encodeName(it.next()).constData(), 0700);
  QDir(Root()).removeRecursively();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // A lock planted in the folder is waited for only briefly.
  SetDocumentLockWaitForTests(std::chrono::milliseconds(1));
  Clear();
  QDir().mkpath(Root() + QStringLiteral("/data"));
  QDir().mkpath(Root() + QStringLiteral("/outside"));
  WriteFile(Root() + QStringLiteral("/outside/victim"), "outside");
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  Build(in);
  const std::map<QString, Entry> before = Snapshot();

  TDocument doc;
  doc.FileName = Document();
  if (LoadDocument(doc).ok) {
    for (const auto &fleet : doc.Fleets)
      for (const auto &vehicle : fleet->Vehicles)
        vehicle->ZoomModified = {vehicle->ZoomPresent[0], vehicle->ZoomPresent[1]};
    doc.InfoText += u'+';
  } else {
    doc = SampleDocument(size % 8);
    doc.FileName = Document();
  }
  doc.Modified = true;
  SaveDocument(doc);
  Check(before, Snapshot());
  return 0;
}
