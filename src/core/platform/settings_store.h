#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace kwy {

// The program's settings store: the current user's registry key
// "SOFTWARE\MQT\KWY 3.1" on Windows, Qt's native settings file of the same
// organisation and application elsewhere. Values are read back converted,
// since a settings file hands every value back as text.
class SettingsStore {
public:
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore &) = delete;
  SettingsStore &operator=(const SettingsStore &) = delete;

  // Sends every store made afterwards to an INI file inside `folder` instead
  // of the native store (tests); an empty folder restores the native store.
  static void UseFolder(const QString &folder);

  // Whether the store holds any value yet.
  bool Exists() const;

  // "" when missing.
  QString String(const QString &name) const;
  // Nothing when missing or not a whole number.
  std::optional<int> Integer(const QString &name) const;
  // Nothing when missing or not binary data.
  std::optional<QByteArray> Binary(const QString &name) const;

  void SetString(const QString &name, const QString &value);
  void SetInteger(const QString &name, int value);
  // On Windows written with the registry's binary type, which QSettings
  // would store as text.
  void SetBinary(const QString &name, const QByteArray &value);

  // Writes what is pending; reports whether the store took it.
  bool Sync();

private:
  bool Native() const;

  std::unique_ptr<QSettings> settings_;
};

} // namespace kwy
