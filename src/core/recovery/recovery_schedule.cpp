#include "core/recovery/recovery_schedule.h"

#include <algorithm>

namespace kwy {

void RecoverySchedule::Changed(TimePoint now) {
  if (!pending_)
    first_ = now;
  pending_ = true;
  last_ = now;
}

void RecoverySchedule::Failed(TimePoint now) {
  // The deadline of the changes that were pending before stays; a failed
  // write is not retried sooner than a pause, so a full disk is not hammered.
  if (!pending_)
    first_ = now;
  pending_ = true;
  last_ = std::max(last_, now);
}

std::optional<RecoverySchedule::TimePoint> RecoverySchedule::Due() const {
  if (!pending_)
    return std::nullopt;
  return std::min(last_ + timing_.pause, first_ + timing_.longest);
}

bool RecoverySchedule::Overdue(TimePoint now) const {
  return pending_ && now >= first_ + timing_.longest;
}

} // namespace kwy
