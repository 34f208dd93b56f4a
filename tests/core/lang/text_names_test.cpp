#include "core/lang/text_catalog.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace kwy;

// Every named text is required of the language files, and no number carries
// two names: two names of one text could drift apart unnoticed, and a number
// named in two windows would be one text serving two meanings.
TEST(TextNames, EachNumberHasOneNameAndTheCatalogueRequiresIt) {
  QMap<std::int32_t, int> names;
  for (std::span<const RequiredText> catalogue : TextCatalogues())
    for (const RequiredText &text : catalogue)
      ++names[text.number];
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    EXPECT_EQ(it.value(), 1) << "text " << it.key() << " is named more than once";

  QMap<std::int32_t, QByteArray> required;
  for (const RequiredText &text : RequiredTexts())
    required.insert(text.number, text.args);
  EXPECT_EQ(required.keys(), names.keys());
  for (const QList<std::int32_t> &group : DistinctTexts())
    for (std::int32_t number : group)
      EXPECT_TRUE(required.contains(number)) << number;
}
