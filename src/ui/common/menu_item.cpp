#include "ui/common/menu_item.h"

namespace kwy {

namespace {

// The dynamic property that holds the keys a control takes for an item: the
// keys themselves, so that their names follow the language at every caption.
constexpr char ShownKeysProperty[] = "shownKeys";

QString KeysText(const QList<QKeySequence> &keys) {
  QStringList texts;
  for (const QKeySequence &key : keys)
    texts << key.toString(QKeySequence::NativeText);
  return texts.join(QStringLiteral(", "));
}

// The keys a menu would not show by itself.
QString ExtraKeysText(const QAction *item) {
  const auto shown = item->property(ShownKeysProperty).value<QList<QKeySequence>>();
  if (!shown.isEmpty())
    return KeysText(shown);
  const QList<QKeySequence> keys = item->shortcuts();
  return keys.size() > 1 ? KeysText(keys) : QString();
}

} // namespace

void SetItemKeys(QAction *item, const QList<QKeySequence> &keys) {
  const QString caption = ItemCaption(item);
  item->setShortcuts(keys);
  SetItemCaption(item, caption);
}

void ShowItemKeys(QAction *item, const QList<QKeySequence> &keys) {
  const QString caption = ItemCaption(item);
  item->setProperty(ShownKeysProperty, QVariant::fromValue(keys));
  SetItemCaption(item, caption);
}

void SetItemCaption(QAction *item, const QString &caption) {
  const QString keys = ExtraKeysText(item);
  item->setText(keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys);
}

QString ItemCaption(const QAction *item) { return item->text().section(QLatin1Char('\t'), 0, 0); }

} // namespace kwy
