#pragma once

#include <QString>

#include <memory>

class QTranslator;

namespace kwy {

// Qt's own texts in the program's language: the buttons of message boxes,
// the file dialogs, the window menus of the work space. While a language
// other than Qt's own English is in use, Qt's translation of its base
// texts for it is installed in the application; Qt's widgets then follow at
// once.
class QtTranslation {
public:
  QtTranslation();
  ~QtTranslation();
  QtTranslation(const QtTranslation &) = delete;
  QtTranslation &operator=(const QtTranslation &) = delete;

  // Qt speaks `locale` ("de", "pt_BR") from now on. An empty locale, "en", or
  // one for which QtTranslationsFolder() holds no translation, gives Qt's
  // English. True when a translation was installed.
  bool Use(const QString &locale);
  // The locale whose translation is installed, or "" for Qt's English.
  const QString &Locale() const { return locale_; }

private:
  void Remove();

  std::unique_ptr<QTranslator> translator_;
  QString locale_;
};

} // namespace kwy
