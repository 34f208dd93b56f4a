/*
 * Keeps named values in a QSettings object that the constructor picks: the native store, or an INI
 * file while a redirect folder is set. Text and whole numbers pass through QSettings on every
 * platform. Binary values in the native Windows store go round it, straight to the same registry
 * key through Win32 calls, so those branches sync QSettings first.
 */
#include "core/platform/settings_store.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kwy {

namespace {

const QString Organisation = QStringLiteral("MQT");
const QString Application = QStringLiteral("KWY 3.1");

// A function-local static is built on first use, so the folder can be set or read whatever the
// order in which other globals are initialised. Every store made later shares it.
QString &RedirectFolder() {
  static QString folder;
  return folder;
}

#ifdef Q_OS_WIN
// The key QSettings uses for the organisation and application above.
const wchar_t KeyPath[] = L"SOFTWARE\\MQT\\KWY 3.1";

// The pointer leads into the string's own buffer, so it holds only while `text` lives unchanged.
// The cast fits because wchar_t has 16 bits on Windows.
const wchar_t *Wide(const QString &text) { return reinterpret_cast<const wchar_t *>(text.utf16()); }
#endif

} // namespace

// The choice lasts for the life of the store; a later UseFolder does not move it. With the folder
// "/tmp/t" the file is "/tmp/t/MQT/KWY 3.1.ini".
SettingsStore::SettingsStore() {
  if (RedirectFolder().isEmpty())
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            Organisation, Application);
  else
    settings_ = std::make_unique<QSettings>(
        QDir(RedirectFolder()).filePath(Organisation + QLatin1Char('/') + Application + ".ini"),
        QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::UseFolder(const QString &folder) { RedirectFolder() = folder; }

bool SettingsStore::Native() const { return settings_->format() == QSettings::NativeFormat; }

bool SettingsStore::Exists() const { return !settings_->allKeys().isEmpty(); }

QString SettingsStore::String(const QString &name) const {
  return settings_->value(name).toString();
}

std::optional<int> SettingsStore::Integer(const QString &name) const {
  const QVariant v = settings_->value(name);
  // Bytes are refused before the conversion to text, since binary data that happens to hold digits
  // would otherwise pass as a number.
  if (!v.isValid() || v.typeId() == QMetaType::QByteArray)
    return std::nullopt;
  bool ok = false;
  // Going through text treats a registry number and INI text alike: " 12 " gives 12, while "1.5"
  // gives nothing.
  const int value = v.toString().trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QByteArray> SettingsStore::Binary(const QString &name) const {
#ifdef Q_OS_WIN
  if (Native()) {
    settings_->sync();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<QByteArray> result;
    // Without a buffer this call reports only the type and size, so other types are turned away
    // before anything is allocated.
    if (RegQueryValueExW(key, Wide(name), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_BINARY) {
      QByteArray bytes(qsizetype(size), '\0');
      // The value may change between the two calls, so the type is checked again; one that has
      // outgrown the buffer fails here and gives nothing.
      if (RegQueryValueExW(key, Wide(name), nullptr, &type, reinterpret_cast<BYTE *>(bytes.data()),
                           &size) == ERROR_SUCCESS &&
          type == REG_BINARY) {
        bytes.truncate(qsizetype(size));
        result = bytes;
      }
    }
    RegCloseKey(key);
    return result;
  }
#endif
  const QVariant v = settings_->value(name);
  if (v.typeId() != QMetaType::QByteArray)
    return std::nullopt;
  return v.toByteArray();
}

void SettingsStore::SetString(const QString &name, const QString &value) {
  settings_->setValue(name, value);
}

void SettingsStore::SetInteger(const QString &name, int value) { settings_->setValue(name, value); }

void SettingsStore::SetBinary(const QString &name, const QByteArray &value) {
#ifdef Q_OS_WIN
  if (Native()) {
    settings_->sync();
    HKEY key = nullptr;
    // This opens the key if it exists and creates it if not, so the first write of all needs no
    // preparation.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExW(key, Wide(name), 0, REG_BINARY, reinterpret_cast<const BYTE *>(value.data()),
                   DWORD(value.size()));
    RegCloseKey(key);
    return;
  }
#endif
  settings_->setValue(name, value);
}

bool SettingsStore::Sync() {
  settings_->sync();
  // sync() returns nothing itself, so the outcome is read from the status.
  return settings_->status() == QSettings::NoError;
}

} // namespace kwy
