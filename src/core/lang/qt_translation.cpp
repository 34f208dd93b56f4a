/*
 * Installs and removes Qt's own translation in the application, with the stored locale and
 * translator changing together.
 */
#include "core/lang/qt_translation.h"

#include "core/platform/qt_translations_folder.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace kwy {

namespace {
// Qt's catalogue of the texts of its core, GUI and widget modules.
constexpr QLatin1String QtBaseCatalogue("qtbase");
} // namespace

QtTranslation::QtTranslation() = default;

QtTranslation::~QtTranslation() { Remove(); }

void QtTranslation::Remove() {
  if (translator_)
    QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
  locale_.clear();
}

bool QtTranslation::Use(const QString &locale) {
  const QString name = locale.trimmed();
  // A locale that failed to load is not stored, so asking for it again tries the load again.
  if (name == locale_ && (translator_ || name.isEmpty()))
    return bool(translator_);
  // The old translation goes before the new one is tried, so a failed load leaves English, not the
  // previous language.
  Remove();
  if (name.isEmpty() || QLocale(name).language() == QLocale::English)
    return false;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(name), QtBaseCatalogue, QStringLiteral("_"),
                        QtTranslationsFolder()))
    return false;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  locale_ = name;
  return true;
}

} // namespace kwy
