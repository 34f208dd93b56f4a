#include "core/platform/memory.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#endif

namespace kwy {

namespace {

std::atomic<std::uint64_t> Cap{0};

constexpr std::uint64_t NoLimit = std::numeric_limits<std::uint64_t>::max();

#ifdef Q_OS_WIN

std::uint64_t SystemAvailable() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  return GlobalMemoryStatusEx(&status) ? status.ullAvailPageFile : NoLimit;
}

#else

// MemAvailable (what can be had without swapping, caches included) and
// SwapFree of /proc/meminfo, in kB; no limit where there is no such file.
std::uint64_t SystemAvailable() {
  QFile file(QStringLiteral("/proc/meminfo"));
  if (!file.open(QIODevice::ReadOnly))
    return NoLimit;
  std::uint64_t kb = 0;
  bool found = false;
  for (const QByteArray &line : file.readAll().split('\n')) {
    if (!line.startsWith("MemAvailable:") && !line.startsWith("SwapFree:"))
      continue;
    const QList<QByteArray> fields = line.simplified().split(' ');
    bool ok = false;
    const std::uint64_t value = fields.size() >= 2 ? fields[1].toULongLong(&ok) : 0;
    if (ok) {
      kb += value;
      found = found || line.startsWith("MemAvailable:");
    }
  }
  return found ? kb * 1024 : NoLimit;
}

#endif

} // namespace

std::uint64_t AvailableMemory() {
  const std::uint64_t cap = Cap.load();
  const std::uint64_t system = SystemAvailable();
  return cap ? std::min(cap, system) : system;
}

bool MemoryAvailable(std::uint64_t bytes) { return bytes <= AvailableMemory(); }

void SetMemoryCap(std::uint64_t bytes) { Cap.store(bytes); }

} // namespace kwy
