#include "core/platform/file_replace.h"

#include "core/platform/file_facts.h"
#include "core/platform/native_file.h"
#include "core/platform/path_compare.h"
#include "core/platform/save_steps.h"
#include "core/platform/system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <array>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kwy {

namespace {

// Links followed from a path to its file; more are taken for a loop (the
// systems' own limit is about as many).
constexpr int MaxLinkHops = 40;

#ifdef Q_OS_WIN

// Whether anything, a dangling link too, stands at `path`.
bool Taken(const QString &path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// The file a save replaces: the path, or where its links lead.
struct Target {
  QString path;
  bool exists = false;
  DWORD attributes = 0;
  FileProblem problem = FileProblem::None;
};

Target Resolve(const QString &path) {
  Target target{path};
  QFileInfo info(path);
  for (int hops = 0; info.isSymbolicLink() && hops < MaxLinkHops; ++hops) {
    target.path = info.symLinkTarget();
    info = QFileInfo(target.path);
  }
  const DWORD attributes = GetFileAttributesW(NativePath(target.path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Missing, or a folder on the way is: making the file will tell.
    const FileProblem problem = LastFileProblem();
    if (problem != FileProblem::NoSuchFile)
      target.problem = problem;
    return target;
  }
  target.exists = true;
  target.attributes = attributes;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    target.problem = FileProblem::IsFolder;
    return target;
  }
  // A device name (NUL, COM1, a pipe) opens as something other than a disk file.
  const HANDLE file = CreateFileW(NativePath(target.path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    if (GetFileType(file) != FILE_TYPE_DISK)
      target.problem = FileProblem::NotRegularFile;
    CloseHandle(file);
  }
  return target;
}

bool IsReadOnly(const Target &target) {
  return target.exists && (target.attributes & FILE_ATTRIBUTE_READONLY);
}

// Creates `name` (never opening one that exists), writes and flushes `data`.
// None on success; otherwise the problem, with nothing left under the name
// that this call made. A new file gets the folder's security either way.
FileProblem WriteNew(const QString &name, const Target &, NewFileAccess, QByteArrayView data,
                     bool &taken) {
  QFile file(name);
  taken = false;
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    taken = Taken(name);
    return LastFileProblem();
  }
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
  const bool written = file.write(data.data(), data.size()) == data.size() && file.flush() &&
                       handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
  // The reason is asked before anything else can change it.
  const FileProblem problem = written ? FileProblem::None : LastFileProblem();
  file.close();
  if (!written || file.error() != QFileDevice::NoError) {
    file.remove();
    return problem == FileProblem::None ? FileProblem::SystemError : problem;
  }
  return FileProblem::None;
}

// ReplaceFileW keeps the replaced file's attributes and security; a
// read-only file is made writable for it and read-only again after.
// None, or why the move failed.
FileProblem MoveOver(const QString &from, const Target &target) {
  // A folder or a device that came to stand at the name since the save
  // began is not handed to ReplaceFileW, which not every system refuses.
  if (target.problem != FileProblem::None)
    return target.problem;
  const std::wstring source = NativePath(from);
  const std::wstring destination = NativePath(target.path);
  if (!target.exists)
    return MoveFileExW(source.c_str(), destination.c_str(), MOVEFILE_WRITE_THROUGH)
               ? FileProblem::None
               : LastFileProblem();
  if (IsReadOnly(target))
    SetFileAttributesW(destination.c_str(), target.attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
  const bool moved = ReplaceFileW(destination.c_str(), source.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  const FileProblem problem = moved ? FileProblem::None : LastFileProblem();
  if (IsReadOnly(target))
    SetFileAttributesW(destination.c_str(), target.attributes);
  return problem;
}

// Write-through moves are on the disk when they return.
void SyncFolder(const QString &) {}

// What stands at `path` itself, a link not followed: a folder there is
// refused (MoveOver).
Target Entry(const QString &path) {
  Target target{path};
  const DWORD attributes = GetFileAttributesW(NativePath(path).c_str());
  target.exists = attributes != INVALID_FILE_ATTRIBUTES;
  target.attributes = target.exists ? attributes : 0;
  if (target.exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    target.problem = FileProblem::IsFolder;
  return target;
}

// A disk file itself, not a reparse point or a device.
bool IsDiskFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

FileProblem CopyContent(const QString &from, const QString &to) {
  const NativeFile source(CreateFileW(NativePath(from).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr));
  if (!source.Valid())
    return LastFileProblem();
  const NativeFile target(CreateFileW(
      NativePath(to).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!target.Valid())
    return LastFileProblem();
  if (!IsDiskFile(source.Get()) || !IsDiskFile(target.Get()))
    return FileProblem::NotRegularFile;
  if (!SetEndOfFile(target.Get()))
    return LastFileProblem();
  std::array<char, 1 << 16> buffer;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source.Get(), buffer.data(), DWORD(buffer.size()), &got, nullptr))
      return LastFileProblem();
    if (got == 0)
      break;
    DWORD put = 0;
    if (!WriteFile(target.Get(), buffer.data(), got, &put, nullptr) || put != got)
      return LastFileProblem();
  }
  return FlushFileBuffers(target.Get()) ? FileProblem::None : LastFileProblem();
}

FileProblem RemoveEntry(const QString &path) {
  if (DeleteFileW(NativePath(path).c_str()))
    return FileProblem::None;
  const FileProblem problem = LastFileProblem();
  return problem == FileProblem::NoSuchFile ? FileProblem::None : problem;
}

#else

QByteArray Encoded(const QString &path) { return QFile::encodeName(path); }

// The file a save replaces: the path, or where its links lead.
struct Target {
  QString path;
  bool exists = false;
  struct stat st {};
  FileProblem problem = FileProblem::None;
};

// Whether a save may follow the link at `path`. In a folder that everyone
// may write to and where only owners may remove names (a shared temporary
// folder), a link that someone else put there could send the save into any
// file this user may write; it is followed only when it belongs to this user
// or to the folder's owner, the rule the system itself applies to opens.
bool MayFollow(const QString &path, const struct stat &link) {
  struct stat folder {};
  if (::stat(Encoded(QFileInfo(path).absolutePath()).constData(), &folder) != 0)
    return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

Target Resolve(const QString &path) {
  Target target{path};
  for (int hops = 0;; ++hops) {
    if (::lstat(Encoded(target.path).constData(), &target.st) != 0) {
      // Missing, or a folder on the way is: making the file will tell.
      if (errno != ENOENT && errno != ENOTDIR)
        target.problem = LastFileProblem();
      return target;
    }
    if (!S_ISLNK(target.st.st_mode))
      break;
    if (!MayFollow(target.path, target.st)) {
      target.problem = FileProblem::PermissionDenied;
      return target;
    }
    if (hops == MaxLinkHops) {
      target.problem = FileProblem::LinkLoop;
      return target;
    }
    QByteArray link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(Encoded(target.path).constData(), link.data(), link.size());
    if (length < 0 || length == link.size()) {
      target.problem = FileProblem::SystemError;
      return target;
    }
    link.truncate(length);
    // A relative link leads from the folder that holds it.
    target.path = QDir::cleanPath(QFileInfo(target.path).dir().filePath(QFile::decodeName(link)));
  }
  target.exists = true;
  if (S_ISDIR(target.st.st_mode))
    target.problem = FileProblem::IsFolder;
  else if (!S_ISREG(target.st.st_mode))
    target.problem = FileProblem::NotRegularFile;
  return target;
}

// No write permission for anyone (which does not stop the superuser, who is
// refused all the same), or none for this process.
bool IsReadOnly(const Target &target) {
  return target.exists && (!(target.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ||
                           ::access(Encoded(target.path).constData(), W_OK) != 0);
}

bool WriteAll(int fd, QByteArrayView data) {
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t written = ::write(fd, data.data() + done, std::size_t(data.size() - done));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += written;
  }
  return true;
}

bool Sync(int fd) {
  int result;
  do
    result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// The owner and group first (which clears set-id bits), then the mode.
// Where the process may not give the file the old owner or group, the new
// file stays its own and loses the set-id bits that would then grant it.
void KeepIdentity(int fd, const Target &target) {
  mode_t mode = target.st.st_mode & 07777;
  if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0) {
    struct stat made {};
    if (::fstat(fd, &made) != 0 || made.st_uid != target.st.st_uid)
      mode &= ~mode_t(S_ISUID);
    if (::fstat(fd, &made) != 0 || made.st_gid != target.st.st_gid)
      mode &= ~mode_t(S_ISGID);
  }
  ::fchmod(fd, mode);
}

// Removes the file `name` that WriteNew made and could not finish.
FileProblem Unmade(const QByteArray &name, FileProblem problem) {
  ::unlink(name.constData());
  return problem;
}

// Creates `name` (never opening one that exists: O_EXCL does not follow a
// link either), writes `data` with the target's identity and syncs it. None
// on success; otherwise the problem, with nothing left under the name that
// this call made. `taken` tells a name that was already in use.
FileProblem WriteNew(const QString &name, const Target &target, NewFileAccess access,
                     QByteArrayView data, bool &taken) {
  const QByteArray encoded = Encoded(name);
  // A new document gets the mode the process gives new files; a replaced
  // one is private until it has the old mode.
  const mode_t mode = target.exists || access == NewFileAccess::Private ? S_IRUSR | S_IWUSR : 0666;
  const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  taken = fd < 0 && errno == EEXIST;
  if (fd < 0)
    return LastFileProblem();
  bool written = WriteAll(fd, data);
  if (written && target.exists)
    KeepIdentity(fd, target);
  written = written && Sync(fd);
  const FileProblem problem = written ? FileProblem::None : LastFileProblem();
  if (::close(fd) != 0 && written)
    return Unmade(encoded, LastFileProblem());
  if (!written)
    return Unmade(encoded, problem);
  return FileProblem::None;
}

// The new directory entry is durable only once its folder is synced.
void SyncFolder(const QString &path) {
  const int fd = ::open(Encoded(QFileInfo(path).absolutePath()).constData(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

// None, or why the move failed.
FileProblem MoveOver(const QString &from, const Target &target) {
  if (::rename(Encoded(from).constData(), Encoded(target.path).constData()) != 0)
    return LastFileProblem();
  return FileProblem::None;
}

// What stands at `path` itself, a link not followed.
Target Entry(const QString &path) { return Target{path}; }

// Opens a regular file itself: a link at the path fails to open (O_NOFOLLOW),
// and anything but a regular file opens without waiting and is refused.
int OpenRegular(const QString &path, int flags, FileProblem &problem) {
  const int fd =
      ::open(Encoded(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    problem = errno == ELOOP ? FileProblem::NotRegularFile : LastFileProblem();
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = S_ISDIR(st.st_mode) ? FileProblem::IsFolder : FileProblem::NotRegularFile;
    ::close(fd);
    return -1;
  }
  return fd;
}

FileProblem CopyContent(const QString &from, const QString &to) {
  FileProblem problem = FileProblem::None;
  const NativeFile source(OpenRegular(from, O_RDONLY, problem));
  if (!source.Valid())
    return problem;
  const NativeFile target(OpenRegular(to, O_WRONLY, problem));
  if (!target.Valid())
    return problem;
  if (::ftruncate(target.Get(), 0) != 0)
    return LastFileProblem();
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const ssize_t got = ::read(source.Get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return LastFileProblem();
    if (got == 0)
      break;
    if (!WriteAll(target.Get(), QByteArrayView(buffer.data(), got)))
      return LastFileProblem();
  }
  return Sync(target.Get()) ? FileProblem::None : LastFileProblem();
}

FileProblem RemoveEntry(const QString &path) {
  if (::unlink(Encoded(path).constData()) == 0 || errno == ENOENT)
    return FileProblem::None;
  return LastFileProblem();
}

#endif

FileProblem Judge(const Target &target, ReadOnlyFiles readOnly) {
  if (target.problem != FileProblem::None)
    return target.problem;
  if (readOnly == ReadOnlyFiles::Refuse && IsReadOnly(target))
    return FileProblem::ReadOnly;
  return FileProblem::None;
}

// Writes `data` into a file this call creates under `designed`, or a free
// other name beside it; `made` is the name. None, or why no file was made
// (under the designed name).
FileProblem WriteUnderFreeName(const QString &designed, const Target &target, NewFileAccess access,
                               QByteArrayView data, QString &made) {
  constexpr int Tries = 1 + NumberedNameTries + RandomNameTries;
  for (int n = 0; n < Tries; ++n) {
    made = n == 0                   ? designed
           : n <= NumberedNameTries ? OtherTemporaryName(designed, n)
                                    : RandomTemporaryName(designed);
    bool taken = false;
    const FileProblem problem = WriteNew(made, target, access, data, taken);
    if (problem == FileProblem::None)
      return problem;
    if (!taken) {
      made.clear();
      return problem;
    }
  }
  made.clear();
  return FileProblem::NoFreeName;
}

// Where the part of a temporary name goes: before the designed name's
// extension, or at its end.
qsizetype PartAt(const QString &designed) {
  const qsizetype nameStart = std::max(designed.lastIndexOf(u'/'), designed.lastIndexOf(u'\\')) + 1;
  const qsizetype dot = designed.lastIndexOf(u'.');
  return dot > nameStart ? dot : designed.size();
}

QString WithPart(const QString &designed, const QString &part) {
  const qsizetype at = PartAt(designed);
  return designed.left(at) + u'.' + part + designed.mid(at);
}

constexpr char RandomPartLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

bool IsNumberedPart(QStringView part) {
  bool ok = false;
  const int n = part.toInt(&ok);
  return ok && !part.startsWith(u'0') && !part.startsWith(u'+') && n >= 1 &&
         n <= OldNumberedNameTries;
}

bool IsRandomPart(QStringView part) {
  if (part.size() != RandomPartLength)
    return false;
  for (const QChar c : part)
    if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
      return false;
  return true;
}

// A file with other names keeps them only when its content is written into
// it; a read-only one, which that would have to make writable, is replaced
// as a new file.
ReplaceBy HowToReplace(const Target &target) {
  return target.exists && HardLinkCount(target.path) > 1 && !IsReadOnly(target)
             ? ReplaceBy::CopyIntoPlace
             : ReplaceBy::Rename;
}

} // namespace

bool IsReadOnlyFile(const QString &path) { return IsReadOnly(Resolve(path)); }

QString OtherTemporaryName(const QString &designed, int n) {
  return WithPart(designed, QString::number(n));
}

QString RandomTemporaryName(const QString &designed) {
  QString part(RandomPartLength, Qt::Uninitialized);
  QRandomGenerator &random = *QRandomGenerator::system();
  for (QChar &c : part)
    c = QChar::fromLatin1(RandomPartLetters[random.bounded(int(sizeof(RandomPartLetters) - 1))]);
  return WithPart(designed, part);
}

bool IsTemporaryNameOf(const QString &name, const QString &designedName) {
  const QString key = NameKey(name);
  const QString designed = NameKey(designedName);
  if (key == designed)
    return true;
  const qsizetype at = PartAt(designed);
  const QStringView stem = QStringView(designed).first(at);
  const QStringView extension = QStringView(designed).sliced(at);
  if (key.size() <= designed.size() + 1 || !key.startsWith(stem) || !key.endsWith(extension) ||
      key[at] != u'.')
    return false;
  const QStringView part = QStringView(key).sliced(at + 1, key.size() - designed.size() - 1);
  return IsNumberedPart(part) || IsRandomPart(part);
}

StagedFile StageReplacement(const QString &path, TemporaryName temporaryName, QByteArrayView data,
                            ReadOnlyFiles readOnly, NewFileAccess access) {
  const Target target = Resolve(path);
  StagedFile staged{{}, path, target.path, {}};
  if (const FileProblem problem = Judge(target, readOnly); problem != FileProblem::None) {
    staged.result = {ReplaceOutcome::Refused, problem, path};
    return staged;
  }
  staged.by = HowToReplace(target);
  const QString designed = temporaryName(target.path);
  if (const FileProblem problem =
          WriteUnderFreeName(designed, target, access, data, staged.temporary);
      problem != FileProblem::None) {
    staged.result = {ReplaceOutcome::TemporaryFailed, problem, designed};
    return staged;
  }
  PassSaveStep();
  return staged;
}

void FlushFolder(const QString &path) { SyncFolder(path); }

void FlushOtherFolders(const QString &home, const QStringList &paths) {
  QSet<QString> folders{PathKey(QFileInfo(home).absolutePath())};
  for (const QString &path : paths) {
    const QString folder = PathKey(QFileInfo(path).absolutePath());
    if (!folders.contains(folder)) {
      folders.insert(folder);
      SyncFolder(path);
    }
  }
}

FileProblem MoveIntoPlace(const QString &temporary, const QString &target) {
  return MoveOver(temporary, Entry(target));
}

FileProblem CopyIntoPlace(const QString &temporary, const QString &target) {
  return CopyContent(temporary, target);
}

FileProblem RemoveFile(const QString &path) { return RemoveEntry(path); }

NewFile WritePrivateFile(const QString &designed, QByteArrayView data) {
  NewFile file;
  file.problem =
      WriteUnderFreeName(designed, Target{designed}, NewFileAccess::Private, data, file.path);
  return file;
}

ReplaceResult CommitReplacement(const StagedFile &staged, FolderFlush flush) {
  if (staged.result.outcome != ReplaceOutcome::Replaced)
    return staged.result;
  if (staged.by == ReplaceBy::CopyIntoPlace) {
    // The file is flushed with its new content before the temporary file,
    // the only other copy of it, goes.
    if (const FileProblem problem = CopyContent(staged.temporary, staged.target);
        problem != FileProblem::None)
      return {ReplaceOutcome::ReplaceFailed, problem, staged.path};
    PassSaveStep();
    RemoveEntry(staged.temporary);
    PassSaveStep();
    return {};
  }
  // Looked at again: on Windows, how the file is replaced depends on it.
  if (const FileProblem problem = MoveOver(staged.temporary, Resolve(staged.target));
      problem != FileProblem::None)
    return {ReplaceOutcome::ReplaceFailed, problem, staged.path};
  // The caller's deferred flush is of the folder that holds the path.
  const bool elsewhere =
      QFileInfo(staged.target).absolutePath() != QFileInfo(staged.path).absolutePath();
  if (flush == FolderFlush::Now || elsewhere)
    SyncFolder(staged.target);
  PassSaveStep();
  return {};
}

void DiscardStaged(const StagedFile &staged) {
  if (staged.result.outcome == ReplaceOutcome::Replaced && !staged.temporary.isEmpty())
    QFile::remove(staged.temporary);
}

ReplaceResult WriteReplacing(const QString &path, TemporaryName temporaryName, QByteArrayView data,
                             ReadOnlyFiles readOnly, FolderFlush flush, NewFileAccess access) {
  return CommitReplacement(StageReplacement(path, temporaryName, data, readOnly, access), flush);
}

} // namespace kwy
