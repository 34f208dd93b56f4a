/*
 * Checks how a language is loaded, how its texts are looked up, what the user is told when a file
 * or text is missing, and how another language is chosen. The fixture writes small language files
 * into a temporary folder and gives the language a scripted prompter in place of real boxes and
 * dialogs. Answers are queued before a call, and the prompter's records show afterwards what would
 * have appeared. Further cases cover the place of the language folder and Qt's own texts, which
 * switch with the language.
 */
#include "core/lang/language.h"
#include "core/lang/language_folder.h"
#include "core/prompt/scripted_prompter.h"
#include "support/watchdog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kwy;

namespace {

using Records = std::vector<ScriptedPrompter::Record>;

// A failed open leaves this function only; the calling test is marked as failed but runs on
// without the file.
void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Numbers and texts take turns, a line each. 544, 567, 574 and 701 supply the captions and
// messages the tests expect to see. Text 17 is in neither this file nor the German one.
const QByteArray English = "KWY31b0lng\n"
                           "1\nMissing %i\n"
                           "544\nError\n"
                           "567\nCannot load %s.\n"
                           "574\nOnly in %s.\n"
                           "701\nChoose language\n"
                           "513\nLanguage files\n"
                           "15\nNew\n"
                           "23\nSave All\n";
// Holds no text for the program's messages and none for 23, so it also shows what happens when a
// translation is incomplete.
const QByteArray German = "KWY31b0lng\n"
                          "1\nFehlt %i\n"
                          "15\nNeu\n";

// A language folder with the default file and a second language.
class LanguageTest : public ::testing::Test {
protected:
  // The blank after the signature in bad.lng makes that file unusable. Nothing is loaded here: a
  // test first sets the file name it wants and then calls LoadLanguage. The signal is connected
  // beforehand, so that the first load is counted too.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath("kwy31b0.lng"), English);
    WriteFile(dir.filePath("de.lng"), German);
    WriteFile(dir.filePath("bad.lng"), "KWY31b0lng \n15\nBad\n");
    language.SetFolder(dir.path());
    QObject::connect(&language, &Language::Loaded, [this] { ++loads; });
  }

  QTemporaryDir dir;
  // Declared before the language, which is built with it: members are destroyed in reverse order,
  // so the prompter outlives the language.
  ScriptedPrompter prompter;
  Language language{prompter};
  // Counts the Loaded signals. Loads that fail leave it as it is, which is how tests tell that no
  // new table was taken.
  int loads = 0;
};

} // namespace

TEST_F(LanguageTest, LoadsTheChosenFileAndTakesTextOneAsTheMissingTextFormat) {
  // Before a load, both the file name and the format for missing texts have built-in values.
  EXPECT_EQ(language.LangFileName(), QStringLiteral("kwy31b0.lng"));
  EXPECT_EQ(language.MissingTextFormat(), QStringLiteral("LNG: Can't find text #%i"));
  language.SetLangFileName("de.lng");
  language.LoadLanguage(LangSource::Chosen);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(language.LanguageLoaded());
  EXPECT_EQ(language.GetLangText(15), QStringLiteral("Neu"));
  EXPECT_EQ(language.MissingTextFormat(), QStringLiteral("Fehlt %i"));
  EXPECT_TRUE(prompter.Records().empty());
  // Text 1 was consumed: it is reported as missing, in its own format.
  EXPECT_EQ(language.GetLangText(1), QStringLiteral("#1"));
  // Ends the test if there is no record, since the lines below index the first one.
  ASSERT_EQ(prompter.Records().size(), 1u);
  EXPECT_EQ(prompter.Records()[0].caption, QStringLiteral("KWY"));
  EXPECT_EQ(prompter.Records()[0].icon, PromptIcon::Error);
  EXPECT_EQ(prompter.Records()[0].text, QStringLiteral("Fehlt 1"));
}

// A translation made for the designed catalogue lacks the texts the program
// added since (23, Save All): the default file's English stands in, with no
// box. A designed text it lacks (17) is still missing.
TEST_F(LanguageTest, TextsAddedSinceTheDesignedCatalogueFallBackToEnglish) {
  language.SetLangFileName("de.lng");
  language.LoadLanguage(LangSource::Chosen);
  EXPECT_EQ(language.GetLangText(23), QStringLiteral("Save All"));
  EXPECT_EQ(language.GetLangText(15), QStringLiteral("Neu"));
  EXPECT_TRUE(prompter.Records().empty());
  EXPECT_EQ(language.GetLangText(17), QStringLiteral("#17"));
  EXPECT_EQ(prompter.Records().size(), 1u);
}

TEST_F(LanguageTest, ConsumeThenLookUpAgainAndOneReportPerRun) {
  language.LoadLanguage(LangSource::Chosen);
  EXPECT_EQ(language.GetLangText(15, LangEntry::Consume), QStringLiteral("New"));
  // Once consumed, the text counts as missing: the call returns "#15" and shows a box in the
  // format of the file's text 1.
  EXPECT_EQ(language.GetLangText(15, LangEntry::Consume), QStringLiteral("#15"));
  ASSERT_EQ(prompter.Records().size(), 1u);
  EXPECT_EQ(prompter.Records()[0].text, QStringLiteral("Missing 15"));
  // Another missing text still returns its number, but the one box has been shown already.
  EXPECT_EQ(language.GetLangText(557), QStringLiteral("#557"));
  EXPECT_EQ(prompter.Records().size(), 1u);
  // A new load brings the consumed text back but no second report.
  language.LoadLanguage(LangSource::Chosen);
  EXPECT_EQ(language.GetLangText(15), QStringLiteral("New"));
  EXPECT_EQ(language.GetLangText(999), QStringLiteral("#999"));
  EXPECT_EQ(prompter.Records().size(), 1u);
  EXPECT_TRUE(language.MissingTextReported());
}

TEST_F(LanguageTest, StartWithAnUnusableFileFallsBackToTheDefaultSilently) {
  // A bad signature, a file that does not exist and an empty name are all treated alike: the
  // default file is loaded and its name takes the place of the one set.
  for (const char *name : {"bad.lng", "none.lng", ""}) {
    // Each round needs a fresh language. One that has a table already would keep it and show a
    // box, as AnUnusableChosenFileKeepsThePreviousTable checks.
    ScriptedPrompter quiet;
    Language start(quiet);
    start.SetFolder(dir.path());
    start.SetLangFileName(name);
    start.LoadLanguage(LangSource::Chosen);
    EXPECT_EQ(start.LangFileName(), QStringLiteral("kwy31b0.lng")) << name;
    EXPECT_EQ(start.GetLangText(15), QStringLiteral("New")) << name;
    EXPECT_TRUE(quiet.Records().empty()) << name;
    EXPECT_FALSE(start.TerminationRequested());
  }
}

TEST_F(LanguageTest, WithoutTheDefaultFileTheProgramEnds) {
  QFile::remove(dir.filePath("kwy31b0.lng"));
  language.SetLangFileName("bad.lng");
  language.LoadLanguage(LangSource::Chosen);
  EXPECT_TRUE(language.TerminationRequested());
  EXPECT_FALSE(language.LanguageLoaded());
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(prompter.Records().size(), 1u);
  // No file could be loaded to supply texts, so caption and message are the program's built-in
  // English ones.
  const ScriptedPrompter::Record &box = prompter.Records()[0];
  EXPECT_EQ(box.caption, QStringLiteral("Error"));
  EXPECT_EQ(box.icon, PromptIcon::Error);
  EXPECT_EQ(box.text, QStringLiteral("Can't load default language file: ") +
                          QDir::toNativeSeparators(dir.filePath("kwy31b0.lng")) +
                          QStringLiteral(".\nProgram can't run without default language file."));
}

TEST_F(LanguageTest, PipesAsLanguageFilesEndTheStartInsteadOfHangingIt) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no named pipes in the file system here";
#else
  // The chosen file and the default one are pipes no one writes: each is
  // refused at once, and the program is told to end with the usual box.
  for (const char *name : {"kwy31b0.lng", "pipe.lng"}) {
    // mkfifo fails if the name exists, so the regular default file has to go first. For pipe.lng
    // there is nothing to remove, and the result is ignored.
    QFile::remove(dir.filePath(name));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0644), 0);
  }
  language.SetLangFileName("pipe.lng");
  {
    // Opening a pipe for reading can block until a writer comes, so the load is watched. The inner
    // block ends the watch as soon as the load returns.
    const test::Watchdog watchdog("loading a pipe as the language file");
    language.LoadLanguage(LangSource::Chosen);
  }
  EXPECT_TRUE(language.TerminationRequested());
  EXPECT_FALSE(language.LanguageLoaded());
  EXPECT_EQ(prompter.Records().size(), 1u);
#endif
}

TEST_F(LanguageTest, AnUnusableChosenFileKeepsThePreviousTable) {
  language.LoadLanguage(LangSource::Chosen);
  EXPECT_EQ(language.GetLangText(15, LangEntry::Consume), QStringLiteral("New"));
  language.SetLangFileName("bad.lng");
  language.LoadLanguage(LangSource::Chosen);
  // Still the one load from the start of the test; the refused file sent no signal.
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(prompter.Records().size(), 1u);
  EXPECT_EQ(prompter.Records()[0].caption, QStringLiteral("Error"));
  // The message is text 567 of the table still in use, with the bare file name put in.
  EXPECT_EQ(prompter.Records()[0].text, QStringLiteral("Cannot load bad.lng."));
  // Unlike at the start, the unusable name is kept, although the texts are those of the earlier
  // file.
  EXPECT_EQ(language.LangFileName(), QStringLiteral("bad.lng"));
  // Still the English table, as consumed before.
  EXPECT_EQ(language.GetLangText(574), QStringLiteral("Only in %s."));
  // Had the English file been read again, text 15 would be back.
  EXPECT_EQ(language.GetLangText(15), QStringLiteral("#15"));
}

TEST_F(LanguageTest, ChoosingALanguage) {
  language.LoadLanguage(LangSource::Chosen);
  // The answer is queued before the call that opens the dialog. Cancelling leaves a single record,
  // the dialog itself, which started in the language folder.
  prompter.AnswerCancel();
  EXPECT_FALSE(language.ChooseLanguage());
  ASSERT_EQ(prompter.Records().size(), 1u);
  EXPECT_EQ(prompter.Records()[0].kind, ScriptedPrompter::Kind::OpenFile);
  EXPECT_EQ(prompter.Records()[0].caption, QStringLiteral("Choose language"));
  EXPECT_EQ(prompter.Records()[0].text, dir.path());

  // A file elsewhere is refused, naming the folder.
  QTemporaryDir other;
  WriteFile(other.filePath("de.lng"), German);
  prompter.ClearRecords();
  prompter.AnswerText(other.filePath("de.lng"));
  EXPECT_FALSE(language.ChooseLanguage());
  // The dialog is the first record and the refusal, made from text 574, the second.
  ASSERT_EQ(prompter.Records().size(), 2u);
  EXPECT_EQ(prompter.Records()[1].text,
            QStringLiteral("Only in ") + QDir::toNativeSeparators(dir.path()) + u'.');
  EXPECT_EQ(language.LangFileName(), QStringLiteral("kwy31b0.lng"));
  EXPECT_EQ(language.GetLangText(15), QStringLiteral("New"));

  // So is one in a folder below it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  WriteFile(dir.filePath("sub/de.lng"), German);
  prompter.AnswerText(dir.filePath("sub/de.lng"));
  EXPECT_FALSE(language.ChooseLanguage());

  prompter.AnswerText(dir.filePath("de.lng"));
  // An accepted file is loaded by ChooseLanguage itself. With the load at the start of the test
  // that makes two; the cancelled and refused choices added none.
  EXPECT_TRUE(language.ChooseLanguage());
  EXPECT_EQ(language.LangFileName(), QStringLiteral("de.lng"));
  EXPECT_EQ(language.GetLangText(15), QStringLiteral("Neu"));
  EXPECT_EQ(loads, 2);
}

TEST(LanguageFolder, ExecutableFolderOrInstalledDataFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("bin"));
  const QString bin = root.filePath("bin");
#ifdef Q_OS_WIN
  // The installer puts them beside the program.
  EXPECT_EQ(LanguageFolderBeside(bin), QDir::cleanPath(bin));
#else
  EXPECT_EQ(LanguageFolderBeside(bin), QDir::cleanPath(root.filePath("share/kwyedit")));
#endif
  // With the default file beside the program, the program's own folder is the answer, even where
  // it was the data folder a moment ago.
  WriteFile(bin + "/kwy31b0.lng", English);
  EXPECT_EQ(LanguageFolderBeside(bin), QDir::cleanPath(bin));

  // None of these files exists, so the paths alone decide. They are compared after cleaning, which
  // lets "/../bin/" and a slash at the end pass; a folder further down does not count.
  EXPECT_TRUE(LiesInFolder(bin + "/x.lng", bin));
  EXPECT_TRUE(LiesInFolder(bin + "/../bin/x.lng", bin + "/"));
  EXPECT_FALSE(LiesInFolder(root.filePath("x.lng"), bin));
  EXPECT_FALSE(LiesInFolder(bin + "/sub/x.lng", bin));
}

// Qt's own texts follow the language: the file names Qt's locale in text 2.
TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage) {
  // Looks the text up anew on each call, so the answer shows which translation is installed at
  // that moment.
  const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
  WriteFile(dir.filePath("qt_de.lng"), German + "2\nde\n");
  WriteFile(dir.filePath("qt_en.lng"), English + "2\nen\n");
  WriteFile(dir.filePath("qt_unknown.lng"), German + "2\nxx_YY\n");
  // The German file comes before each of the others, so that there is a translation to take away
  // each time. If a load merely left the old one in place, "&Ja" would still be returned.
  const struct {
    const char *file;
    const char *locale; // the one installed, "" for Qt's English
    const char *yes;
  } cases[] = {
      {"qt_de.lng", "de", "&Ja"}, {"qt_en.lng", "", "&Yes"},
      {"qt_de.lng", "de", "&Ja"}, {"de.lng", "", "&Yes"}, // without the entry
      {"qt_de.lng", "de", "&Ja"}, {"qt_unknown.lng", "", "&Yes"},
  };
  for (const auto &c : cases) {
    language.SetLangFileName(c.file);
    language.LoadLanguage(LangSource::Chosen);
    EXPECT_EQ(language.Translation().Locale(), QLatin1String(c.locale)) << c.file;
    EXPECT_EQ(yes(), QLatin1String(c.yes)) << c.file;
  }
  EXPECT_TRUE(prompter.Records().empty()); // an entry missing is no error
}

// With the language gone, so is its translation.
TEST(QtTranslation, IsRemovedWithItsOwner) {
  {
    // Lives in the inner block only, so that it is destroyed before the last lookup.
    QtTranslation translation;
    ASSERT_TRUE(translation.Use(QStringLiteral("de")));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&No"));
}
