#include "ui/dialogs/qt_prompter.h"

#include <gtest/gtest.h>

namespace kwy::test {
namespace {

TEST(QtPrompterTest, FiltersNameEachPatternOnce) {
  const struct {
    const char *filter;
    const char *expected;
  } cases[] = {
      // The language files' descriptions carry their patterns already.
      {"KWY vehicle files (*.kwy)|*.kwy|All files (*.*)|*.*",
       "KWY vehicle files (*.kwy);;All files (*.*)"},
      {"Language files (*.lng)|*.lng", "Language files (*.lng)"},
      {"Documents|*.kwy|All files|*.*", "Documents (*.kwy);;All files (*.*)"},
      // Several patterns: Qt separates them with blanks.
      {"Pictures (*.ufg)|*.ufg;*.uzz", "Pictures (*.ufg) (*.ufg *.uzz)"},
      {"Older files (*.ufg *.uzz)|*.ufg;*.uzz", "Older files (*.ufg *.uzz)"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(QtPrompter::QtFilter(c.filter).toStdString(), c.expected) << c.filter;
}

} // namespace
} // namespace kwy::test
