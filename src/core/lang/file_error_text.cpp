#include "core/lang/file_error_text.h"

#include "core/lang/lang_format.h"
#include "core/lang/text_catalog.h"

namespace kwy {

int FileProblemText(FileProblem problem) {
  switch (problem) {
  case FileProblem::None: return 0;
  case FileProblem::NoSuchFile: return TextNoSuchFile;
  case FileProblem::PermissionDenied: return TextPermissionDenied;
  case FileProblem::IsFolder: return TextIsFolder;
  case FileProblem::WrongSignature: return TextWrongSignature;
  case FileProblem::Damaged: return TextDamagedAt;
  case FileProblem::OutOfMemory: return TextOutOfMemory;
  case FileProblem::SystemError: return TextSystemError;
  }
  return 0;
}

QString FileErrorText(const std::function<QString(int)> &text, const QString &path,
                      FileStatus status) {
  QString message = FormatLangText(text(TextFileError), path);
  const int reason = FileProblemText(status.problem);
  if (reason != 0)
    message += u'\n' + FormatLangText(text(reason), qlonglong(status.offset));
  return message;
}

} // namespace kwy
