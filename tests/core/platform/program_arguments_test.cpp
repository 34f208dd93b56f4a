#include "core/platform/program_arguments.h"

#include <gtest/gtest.h>

using namespace kwy;

#ifndef Q_OS_WIN

TEST(ProgramArguments, BytesThatAreNotTextAreAlteredAndShownEscaped) {
  // The bytes of argv as a shell hands them over: names made under
  // another encoding than UTF-8 among them.
  char program[] = "kwytool";
  char plain[] = "set1.kwy";
  char utf8[] = "Gro\xc3\x9f-\xe2\x82\xac.kwy";
  char latin1[] = "lat\xe9n.kwy";
  char mixed[] = "a\\b\xff\xc3\xa4\xc3.kwy"; // a backslash, a stray byte, ä, a cut-off ä
  char empty[] = "";
  char *argv[] = {program, plain, utf8, latin1, mixed, empty};
  const std::vector<ProgramArgument> arguments = ProgramArguments(6, argv);
  ASSERT_EQ(arguments.size(), 5u);
  const struct {
    ArgumentText form;
    const char *shown;
  } expected[] = {
      {ArgumentText::Faithful, "set1.kwy"},
      {ArgumentText::Faithful, "Gro\xc3\x9f-\xe2\x82\xac.kwy"},
      {ArgumentText::Altered, "lat\\xe9n.kwy"},
      {ArgumentText::Altered, "a\\\\b\\xff\xc3\xa4\\xc3.kwy"},
      {ArgumentText::Faithful, ""},
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arguments[i].form, expected[i].form);
    EXPECT_EQ(arguments[i].shown.toStdString(), std::string(expected[i].shown));
  }
  // A faithful argument is its text; an altered one's text is not what a
  // file of that name would be called.
  EXPECT_EQ(arguments[1].text, QString::fromUtf8(utf8));
  EXPECT_EQ(ArgumentTexts(arguments).size(), 5);
}

#endif
