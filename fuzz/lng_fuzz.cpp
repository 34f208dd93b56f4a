// The language file reader, the check of its texts and the formatting of
// each text as a format. Input: the bytes of a language file.
#include "core/lang/lang_check.h"
#include "core/lang/lang_file.h"
#include "core/lang/lang_format.h"

#include <cstdint>
#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const LangFile file =
      ParseLangFile(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
  if (!file.Ok())
    return 0;
  CheckLangEntries(file.entries);
  for (const TLangStr &entry : file.entries) {
    const QString text = FormatLangText(entry.text, QStringLiteral("a.kwy"), entry.number);
    // Placeholders only ever widen to a bounded field.
    if (text.size() > entry.text.size() * 1001 + 16)
      std::abort();
  }
  return 0;
}
