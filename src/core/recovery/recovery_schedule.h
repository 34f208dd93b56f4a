#pragma once

#include <chrono>
#include <optional>

namespace kwy {

// When a document's recovery copy is due. A copy is written when the user
// pauses: every change puts it off until `pause` after that change, so that
// no copy is taken in the middle of a stroke. While the changes go on
// without such a pause, the copy is written all the same, `longest` after
// the first change that no copy holds yet. A document without changes that
// no copy holds has none due.
//
// The schedule knows only times; the keeper (recovery_keeper.h) runs it on a
// timer and tells it what happened.
using RecoveryClock = std::chrono::steady_clock;

struct RecoveryTiming {
  std::chrono::milliseconds pause{30000};
  std::chrono::milliseconds longest{300000};
  // The longest a step of taking a copy holds up the user interface, but
  // for its last vehicle: half a frame, leaving the rest of it for drawing.
  std::chrono::milliseconds step{8};
};

class RecoverySchedule {
public:
  using TimePoint = RecoveryClock::time_point;

  explicit RecoverySchedule(RecoveryTiming timing = {}) : timing_(timing) {}
  void SetTiming(RecoveryTiming timing) { timing_ = timing; }

  // A change at `now`.
  void Changed(TimePoint now);
  // A copy holds every change made so far.
  void Copied() { pending_ = false; }
  // A copy could not be written at `now`: the changes it held are pending
  // again, and the next try waits for a pause as a change does.
  void Failed(TimePoint now);
  // Nothing is left to copy: the document was saved or closed.
  void Clear() { pending_ = false; }

  // When the next copy is due; nothing while no change is pending.
  std::optional<TimePoint> Due() const;
  // Whether the changes went on for the longest wait: the copy is then
  // taken at once, not put off by the changes that go on.
  bool Overdue(TimePoint now) const;

private:
  RecoveryTiming timing_;
  bool pending_ = false;
  TimePoint first_{}; // the first change no copy holds
  TimePoint last_{};  // the last change
};

} // namespace kwy
