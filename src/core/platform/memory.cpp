/*
 * Tells how much memory may still be taken, asking the system afresh for what is free and
 * narrowing the answer by two process-wide settings: a cap on what counts as free and a budget for
 * one document. Both are atomics in which 0 means unset. A free amount the system does not tell
 * becomes NoLimit, the largest value, so that std::min passes over it.
 */
#include "core/platform/memory.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kwy {

namespace {

std::atomic<std::uint64_t> Cap{0};
std::atomic<std::uint64_t> Budget{0};

constexpr std::uint64_t NoLimit = std::numeric_limits<std::uint64_t>::max();

#ifdef Q_OS_WIN

std::uint64_t SystemAvailable() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  return GlobalMemoryStatusEx(&status) ? status.ullAvailPageFile : NoLimit;
}

std::uint64_t SystemPhysical() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

#else

// Values of /proc/meminfo, in kB: found and summed, or nothing.
std::uint64_t MemInfoKb(std::initializer_list<const char *> names, bool &found) {
  found = false;
  QFile file(QStringLiteral("/proc/meminfo"));
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  std::uint64_t kb = 0;
  for (const QByteArray &line : file.readAll().split('\n'))
    for (const char *name : names) {
      if (!line.startsWith(name))
        continue;
      // A line such as "MemAvailable:   8000 kB" becomes three fields, of which the second, 8000,
      // is added.
      const QList<QByteArray> fields = line.simplified().split(' ');
      bool ok = false;
      const std::uint64_t value = fields.size() >= 2 ? fields[1].toULongLong(&ok) : 0;
      if (ok) {
        kb += value;
        // The first name alone decides whether the sum counts: MemAvailable without SwapFree is a
        // result, SwapFree without MemAvailable is not.
        found = found || name == *names.begin();
      }
    }
  return kb;
}

// What the address-space limit (ulimit -v) still leaves this process.
std::uint64_t AddressSpaceLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return NoLimit;
  QFile file(QStringLiteral("/proc/self/statm"));
  if (!file.open(QIODevice::ReadOnly))
    return NoLimit;
  bool ok = false;
  // The first field of statm is the size of the whole address space in pages, the quantity that
  // RLIMIT_AS bounds.
  const std::uint64_t pages = file.readLine().split(' ').value(0).toULongLong(&ok);
  if (!ok)
    return NoLimit;
  const std::uint64_t used = pages * std::uint64_t(sysconf(_SC_PAGESIZE));
  // The unsigned difference would wrap to a huge number if the use exceeded the limit, so that
  // case gives 0.
  return used < limit.rlim_cur ? limit.rlim_cur - used : 0;
}

// MemAvailable (what can be had without swapping, caches included) and
// SwapFree; no limit where there is no such file.
std::uint64_t SystemAvailable() {
  bool found = false;
  const std::uint64_t kb = MemInfoKb({"MemAvailable:", "SwapFree:"}, found);
  return std::min(found ? kb * 1024 : NoLimit, AddressSpaceLeft());
}

std::uint64_t SystemPhysical() {
  bool found = false;
  const std::uint64_t kb = MemInfoKb({"MemTotal:"}, found);
  return found ? kb * 1024 : 0;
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

std::uint64_t PhysicalMemory() {
  // The machine's memory stays what it was when the program started.
  static const std::uint64_t physical = SystemPhysical();
  return physical;
}

// A budget that was set wins, even one above the physical memory. Otherwise 16 GB of memory give 4
// GB, and an unknown size (0) gives no limit.
std::uint64_t MemoryBudget() {
  if (const std::uint64_t set = Budget.load())
    return set;
  const std::uint64_t physical = PhysicalMemory();
  return physical ? physical / DefaultBudgetShare : NoLimit;
}

void SetMemoryBudget(std::uint64_t bytes) { Budget.store(bytes); }

bool WithinMemoryBudget(std::uint64_t bytes) {
  return bytes <= MemoryBudget() && MemoryAvailable(bytes);
}

} // namespace kwy
