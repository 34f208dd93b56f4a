/*
 * Gathers the text entries of the window and group headers into lists for the whole program.
 * RequiredTexts() copies the entries out of the spans that TextCatalogues() returns and puts them
 * in order by number, while DistinctTexts() stands apart and lists only numbers. Each list is
 * built at the first call of its function and then kept, so callers share one constant object and
 * may hold the reference.
 */
#include "core/lang/text_catalog.h"

#include "core/lang/texts/dialog.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/fleet.h"
#include "core/lang/texts/history.h"
#include "core/lang/texts/import.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/move.h"
#include "core/lang/texts/panel.h"
#include "core/lang/texts/pictures.h"
#include "core/lang/texts/recovery.h"
#include "core/lang/texts/scale.h"
#include "core/lang/texts/steam.h"

#include <algorithm>

namespace kwy {

const QList<std::span<const RequiredText>> &TextCatalogues() {
  // The spans only point at the Catalogue arrays, which are inline constexpr and last as long as
  // the program, so no entry is copied here. A new group needs its header above and a line in this
  // list; without the line its texts would be absent from RequiredTexts().
  static const QList<std::span<const RequiredText>> catalogues = {
      texts::menu::Catalogue,    texts::file::Catalogue,    texts::fleet::Catalogue,
      texts::editor::Catalogue,  texts::panel::Catalogue,   texts::message::Catalogue,
      texts::dialog::Catalogue,  texts::steam::Catalogue,   texts::import::Catalogue,
      texts::move::Catalogue,    texts::history::Catalogue, texts::scale::Catalogue,
      texts::pictures::Catalogue, texts::recovery::Catalogue};
  return catalogues;
}

const QList<RequiredText> &RequiredTexts() {
  static const QList<RequiredText> texts = [] {
    QList<RequiredText> all;
    for (std::span<const RequiredText> catalogue : TextCatalogues())
      all.append(QList<RequiredText>(catalogue.begin(), catalogue.end()));
    // Joining the groups does not give ascending numbers: menu alone holds 1 to 45 and 670 to 679,
    // with the message texts from 500 in between. The sort drops nothing, so each number appears
    // once only as long as no two entries share it.
    std::ranges::stable_sort(all, {}, &RequiredText::number);
    return all;
  }();
  return texts;
}

const QList<QList<std::int32_t>> &DistinctTexts() {
  // These are the numbers 200, 201 and 202. An inner list is one group, whose texts must differ
  // among themselves; a further group would be a further inner list.
  static const QList<QList<std::int32_t>> groups = {
      {texts::editor::NormalTab, texts::editor::Zoom2Tab, texts::editor::Zoom4Tab}};
  return groups;
}

} // namespace kwy
