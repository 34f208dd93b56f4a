// The names that tell open documents apart in the Window menu and in the
// questions about a document.
#include "core/files/document_names.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace kwy;

namespace {

// Paths and names written with "/", compared in the system's form.
QStringList Native(const QStringList &paths) {
  // Used for the paths and the expected names alike; only where the system's separator is not "/"
  // does it change anything.
  QStringList native;
  for (const QString &path : paths)
    native << QDir::toNativeSeparators(path);
  return native;
}

struct NamesCase {
  const char *what;
  QStringList paths;
  // One for each path, in the same order.
  QStringList names;
};

class DocumentNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(DocumentNamesTest, TheShortestEndOfTheFolderThatTellsThemApart) {
  EXPECT_EQ(DocumentNames(Native(GetParam().paths)), Native(GetParam().names)) << GetParam().what;
}

// Only names that clash get folders, and only as many as they need: z/a.kwy takes one where
// x/same/a.kwy takes two. A path that is itself the end of another is shown whole, hence the
// leading "/" in /same/a.kwy. Equal paths cannot be told apart by folders, so they are shown whole
// and numbered.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentNamesTest,
    ::testing::Values(
        NamesCase{"names of their own", {"/m/docs/a.kwy", "/m/docs/b.kwy"}, {"a.kwy", "b.kwy"}},
        NamesCase{"the innermost folders differ",
                  {"/m/docs/example.kwy", "/m/docs2/example.kwy", "/m/docs/other.kwy"},
                  {"docs/example.kwy", "docs2/example.kwy", "other.kwy"}},
        NamesCase{"the same innermost folder",
                  {"/m/x/same/a.kwy", "/m/y/same/a.kwy", "/m/z/a.kwy"},
                  {"x/same/a.kwy", "y/same/a.kwy", "z/a.kwy"}},
        NamesCase{"one folder ends in the other",
                  {"/m/same/a.kwy", "/same/a.kwy"},
                  {"m/same/a.kwy", "/same/a.kwy"}},
        NamesCase{"untitled beside a named one of its name",
                  {"Untitled01.kwy", "/m/docs/Untitled01.kwy"},
                  {"Untitled01.kwy", "docs/Untitled01.kwy"}},
        NamesCase{"the same file twice is numbered",
                  {"/m/docs/a.kwy", "/m/docs/a.kwy", "/m/docs/a.kwy"},
                  {"/m/docs/a.kwy", "/m/docs/a.kwy (2)", "/m/docs/a.kwy (3)"}}));

TEST(NumberRepeatedNames, CountsTheNamesAsTheyWereNotAsNumbered) {
  // Each name has its own count, so the third a is (3) although "a (2)" stands before it.
  EXPECT_EQ(NumberRepeatedNames({"a", "a", "b", "a", "b"}),
            QStringList({"a", "a (2)", "b", "a (3)", "b (2)"}));
}

} // namespace
