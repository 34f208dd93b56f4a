/*
 * Builds the messages of file error boxes from numbered language texts. Both message builders
 * start with the FileError text and the path, then add a second line only when there is a reason
 * to give. FileErrorText takes that reason from FileProblemText, where 0 means none. Texts come
 * through the caller's lookup, so this code holds no language state.
 */
#include "core/lang/file_error_text.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"

namespace kwy {

int FileProblemText(FileProblem problem) {
  switch (problem) {
  case FileProblem::None: return 0;
  case FileProblem::NoSuchFile: return texts::message::NoSuchFile;
  case FileProblem::PermissionDenied: return texts::message::PermissionDenied;
  case FileProblem::IsFolder: return texts::message::IsFolder;
  case FileProblem::WrongSignature: return texts::message::WrongSignature;
  case FileProblem::Damaged: return texts::message::DamagedAt;
  case FileProblem::OutOfMemory: return texts::message::OutOfMemory;
  case FileProblem::SystemError: return texts::message::SystemError;
  case FileProblem::NotRegularFile: return texts::message::NotRegularFile;
  case FileProblem::TooLarge: return texts::message::TooLarge;
  case FileProblem::ReadOnly: return texts::message::ReadOnly;
  case FileProblem::Locked: return texts::message::Locked;
  case FileProblem::DiskFull: return texts::message::DiskFull;
  case FileProblem::ReadOnlyFileSystem: return texts::message::ReadOnlyFileSystem;
  case FileProblem::LinkLoop: return texts::message::LinkLoop;
  case FileProblem::NoFreeName: return texts::message::NoFreeName;
  }
  // The switch has no default, which lets compilers warn about an enumerator without a case. This
  // return serves values outside the enumeration.
  return 0;
}

QString FileErrorText(const std::function<QString(int)> &text, const QString &path,
                      FileStatus status) {
  QString message = FormatLangText(text(texts::message::FileError), path);
  const int reason = FileProblemText(status.problem);
  // One number is passed whatever the reason: the holder for Locked, else the offset.
  // FormatLangText ignores it where the text has no placeholder.
  if (reason != 0)
    message += u'\n' + FormatLangText(text(reason), qlonglong(status.problem == FileProblem::Locked
                                                                  ? status.holder
                                                                  : status.offset));
  return message;
}

QString UnreadZoomFileText(const std::function<QString(int)> &text, const UnreadZoomFile &file) {
  QString message = FormatLangText(text(texts::message::FileError), file.path);
  // The stored length fills the first placeholder, the vehicle's the second.
  if (file.result == ZoomReadResult::WrongLength)
    message += u'\n' + FormatLangText(text(texts::message::ZoomOfOtherVehicle),
                                      qlonglong(file.storedLength), qlonglong(file.vehicleLength));
  return message;
}

} // namespace kwy
