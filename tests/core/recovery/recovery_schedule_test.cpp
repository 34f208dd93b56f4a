/*
 * Checks when a recovery copy falls due, at times the tests make up, so nothing sleeps or reads a
 * clock. The main test replays changes, copies, failures and clears on a schedule and compares
 * Due() with the expected time. The others cover Overdue() and a change of timing while a wait is
 * under way.
 */
#include "core/recovery/recovery_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kwy;
using namespace std::chrono_literals;

namespace {

using TimePoint = RecoverySchedule::TimePoint;

// Seconds after an arbitrary start.
TimePoint At(std::chrono::milliseconds since) { return TimePoint{} + 1000s + since; }

enum class Event { Change, Copied, Failed, Clear };

struct Step {
  std::chrono::milliseconds at;
  Event event;
};

} // namespace

// The copy waits for a pause after the last change, but never longer than
// the longest wait after the first change no copy holds.
TEST(RecoverySchedule, DueAfterThePauseAndNoLaterThanTheLongestWait) {
  const RecoveryTiming timing{30s, 300s};
  const struct {
    const char *what;
    std::vector<Step> steps;
    // Counted from the same start as the steps; empty means no copy may be due. With changes at
    // 10s, 200s and 290s the pause would end at 320s, but the longest wait ends at 10s + 300s =
    // 310s.
    std::optional<std::chrono::milliseconds> due;
  } cases[] = {
      {"nothing changed", {}, std::nullopt},
      {"one change", {{10s, Event::Change}}, 40s},
      {"each change restarts the pause",
       {{10s, Event::Change}, {25s, Event::Change}, {50s, Event::Change}},
       80s},
      {"changes that go on meet the longest wait",
       {{10s, Event::Change}, {200s, Event::Change}, {290s, Event::Change}},
       310s},
      {"a copy holds them all", {{10s, Event::Change}, {40s, Event::Copied}}, std::nullopt},
      {"a change after the copy starts a new wait",
       {{10s, Event::Change}, {250s, Event::Copied}, {260s, Event::Change}, {500s, Event::Change}},
       530s},
      {"the longest wait counts from the first change after the copy",
       {{10s, Event::Change},
        {40s, Event::Copied},
        {100s, Event::Change},
        {380s, Event::Change},
        {395s, Event::Change}},
       400s},
      {"a failed copy is tried again after a pause",
       {{10s, Event::Change}, {40s, Event::Copied}, {41s, Event::Failed}},
       71s},
      {"a failure keeps the wait of changes pending since",
       {{10s, Event::Change},
        {40s, Event::Copied},
        {45s, Event::Change},
        {330s, Event::Change},
        {335s, Event::Failed}},
       345s},
      {"saved or closed", {{10s, Event::Change}, {20s, Event::Clear}}, std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RecoverySchedule schedule(timing);
    for (const Step &step : c.steps)
      switch (step.event) {
      case Event::Change: schedule.Changed(At(step.at)); break;
      case Event::Copied: schedule.Copied(); break;
      // Copied has already dropped the earlier changes, so a failure must start a wait by itself:
      // 41s + 30s = 71s. Changes made since keep their bound: 335s + 30s = 365s gives way to 45s +
      // 300s = 345s.
      case Event::Failed: schedule.Failed(At(step.at)); break;
      case Event::Clear: schedule.Clear(); break;
      }
    if (c.due)
      EXPECT_EQ(schedule.Due(), At(*c.due));
    else
      EXPECT_EQ(schedule.Due(), std::nullopt);
  }
}

// At 309s the pause after the change at 10s is long over, yet the schedule is not overdue: only
// the longest wait counts, and its last moment, 310s, is already included.
TEST(RecoverySchedule, OverdueOnceTheChangesWentOnForTheLongestWait) {
  RecoverySchedule schedule({30s, 300s});
  EXPECT_FALSE(schedule.Overdue(At(0s)));
  schedule.Changed(At(10s));
  EXPECT_FALSE(schedule.Overdue(At(309s)));
  EXPECT_TRUE(schedule.Overdue(At(310s)));
  schedule.Copied();
  EXPECT_FALSE(schedule.Overdue(At(400s)));
}

// The due time has to follow the timing now in force; one fixed when the change came would still
// be 40s.
TEST(RecoverySchedule, NewTimingAppliesToTheChangesPending) {
  RecoverySchedule schedule({30s, 300s});
  schedule.Changed(At(10s));
  schedule.SetTiming({50ms, 300s});
  EXPECT_EQ(schedule.Due(), At(10s + 50ms));
}
