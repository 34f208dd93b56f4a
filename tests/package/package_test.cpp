// Checks the Debian package that scripts/package builds: what it installs,
// and that the installed programs run from an unpacked root. scripts/test
// runs these after building the package, with KWY_REQUIRE_PACKAGE set; a
// tree without a package skips them otherwise.

#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QMimeDatabase>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Used both for the list of expected files and for the pixel check, so a new size is covered by
// both once it is added here.
const QStringList IconSizes = {"16", "32", "48", "64", "128", "256"};

// KWY_PACKAGE_DIR wins when it is set and not empty; otherwise the folder is build/package/out
// below KWY_SOURCE_DIR.
QString PackageFolder() {
  const QString given = qEnvironmentVariable("KWY_PACKAGE_DIR");
  return given.isEmpty() ? qEnvironmentVariable("KWY_SOURCE_DIR") + "/build/package/out" : given;
}

// The one .deb of the package folder; empty when there is none.
QString PackagePath() {
  const QDir folder(PackageFolder());
  const QStringList debs = folder.entryList({"*.deb"}, QDir::Files);
  // Several packages also give an empty path, because nothing here could tell which of them is
  // meant.
  return debs.size() == 1 ? folder.filePath(debs.first()) : QString();
}

// Runs a program to its end and collects its output. A crash is returned as exit code -1, so
// callers that expect 0 fail on it. A program that does not start, or takes longer than 60
// seconds, is recorded as a failure here, but the function still returns to its caller.
ToolRun
RunCommand(const QString &program, const QStringList &args,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  const bool finished = process.exitStatus() == QProcess::NormalExit;
  // Reading drains the process's buffer, so the bytes are kept once and returned both decoded and
  // raw.
  const QByteArray out = process.readAllStandardOutput();
  return {finished ? process.exitCode() : -1, QString::fromLocal8Bit(out),
          QString::fromLocal8Bit(process.readAllStandardError()), out};
}

// The colours of a pixel drawing's cells.
QSet<QRgb> DrawingColours(const QString &svg) {
  QFile file(svg);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << svg.toStdString();
  QSet<QRgb> colours;
  // Only fill attributes with six hex digits are found; a drawing that used colour names or style
  // rules would contribute nothing. The colours come out opaque, which is how the icon check
  // compares them.
  const QRegularExpression fill(QStringLiteral("fill=\"(#[0-9a-fA-F]{6})\""));
  for (const auto &match : fill.globalMatch(QString::fromUtf8(file.readAll())))
    colours.insert(QColor(match.captured(1)).rgb());
  return colours;
}

// The package, unpacked with dpkg -x into a folder of its own.
class PackageTest : public ::testing::Test {
protected:
  void SetUp() override {
    package = PackagePath();
    if (package.isEmpty()) {
      if (qEnvironmentVariableIsSet("KWY_REQUIRE_PACKAGE"))
        FAIL() << "no package in " << PackageFolder().toStdString();
      GTEST_SKIP() << "no package built; scripts/package builds it";
    }
    ASSERT_TRUE(root.isValid());
    const ToolRun unpack = RunCommand("dpkg", {"-x", package, root.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
  }
  QString Installed(const QString &path) const { return root.filePath("usr/" + path); }
  QString Field(const QString &name) const {
    return RunCommand("dpkg-deb", {"-f", package, name}).out.trimmed();
  }

  QString package;
  QTemporaryDir root;
};

} // namespace

TEST_F(PackageTest, HoldsTheProgramsAndWhatTheDesktopNeeds) {
  const ToolRun listing = RunCommand("dpkg-deb", {"-c", package});
  ASSERT_EQ(listing.exitCode, 0) << listing.err.toStdString();
  QSet<QString> files;
  for (const QString &line : listing.out.split('\n', Qt::SkipEmptyParts))
    if (!line.endsWith('/'))
      files.insert(line.section(' ', -1));
  QStringList expected = {"bin/kwyedit",
                          "bin/kwytool",
                          "share/kwyedit/kwy31b0.lng",
                          "share/kwyedit/kwy31b0_de.lng",
                          "share/applications/kwyedit.desktop",
                          "share/mime/packages/kwyedit.xml",
                          "share/thumbnailers/kwyedit.thumbnailer",
                          "share/metainfo/io.github.kwyedit.metainfo.xml",
                          "share/icons/hicolor/scalable/apps/kwyedit.svg",
                          "share/man/man1/kwyedit.1.gz",
                          "share/man/man1/kwytool.1.gz",
                          "share/doc/kwyedit/copyright",
                          "share/doc/kwyedit/changelog.gz"};
  for (const QString &size : IconSizes)
    expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/kwyedit.png").arg(size);
  for (const QString &path : expected)
    EXPECT_TRUE(files.contains("./usr/" + path)) << path.toStdString();
  EXPECT_EQ(files.size(), expected.size()) << listing.out.toStdString();

  EXPECT_EQ(Field("Package"), "kwyedit");
  EXPECT_EQ(Field("Section"), "graphics");
  EXPECT_TRUE(Field("Depends").contains("libqt6widgets6")) << Field("Depends").toStdString();
}

// A file manager finds the thumbnailer of a document's type, puts the
// document, the picture to write and the size into its Exec line, and runs
// that without a display; the picture it gets back is the document's train.
TEST_F(PackageTest, TheThumbnailerMakesThePictureAsAFileManagerRunsIt) {
  QFile file(Installed("share/thumbnailers/kwyedit.thumbnailer"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), "[Thumbnailer Entry]");
  QMap<QString, QString> entry;
  for (const QString &line : lines.mid(1))
    entry.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
  EXPECT_EQ(entry.value("TryExec"), "kwytool");

  // For the document type the package defines.
  QFile mime(Installed("share/mime/packages/kwyedit.xml"));
  ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
  const auto type = QRegularExpression(QStringLiteral("<mime-type type=\"([^\"]+)\""))
                        .match(QString::fromUtf8(mime.readAll()));
  ASSERT_TRUE(type.hasMatch());
  EXPECT_EQ(entry.value("MimeType"), type.captured(1) + u';');

  const QDir documents(root.filePath("Züge und Wagen"));
  ASSERT_TRUE(documents.mkpath("."));
  for (const char *name : {"example.kwy", "example-00-01.fz2"})
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KWY_SOURCE_DIR") + "/examples/" + name,
                            documents.filePath(name)));
  for (const int size : {128, 256}) {
    SCOPED_TRACE(size);
    const QString picture = root.filePath(QStringLiteral("thumbnail-%1.png").arg(size));
    QStringList words = entry.value("Exec").split(u' ', Qt::SkipEmptyParts);
    ASSERT_FALSE(words.isEmpty());
    const QString program = Installed("bin/" + words.takeFirst());
    for (QString &word : words) {
      if (word == "%i")
        word = documents.filePath("example.kwy");
      else if (word == "%o")
        word = picture;
      else if (word == "%s")
        word = QString::number(size);
    }
    const ToolRun run = RunCommand(program, words, EnvironmentWithoutDisplay());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(picture);
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
  }
}

TEST_F(PackageTest, TheInstalledProgramsRunAndTellTheirVersion) {
  const QString version = Field("Version");
  ASSERT_FALSE(version.isEmpty());
  QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
  offscreen.insert("QT_QPA_PLATFORM", "offscreen");
  for (const char *program : {"kwytool", "kwyedit"}) {
    SCOPED_TRACE(program);
    const QString path = Installed(QStringLiteral("bin/") + program);
    const ToolRun run = RunCommand(path, {"--version"}, offscreen);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("%1 %2\n").arg(program, version));
    // Installed to the system, the programs carry no search path of their own.
    const ToolRun dynamic = RunCommand("readelf", {"-d", path});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err.toStdString();
    EXPECT_FALSE(dynamic.out.contains("RUNPATH")) << dynamic.out.toStdString();
    EXPECT_FALSE(dynamic.out.contains("RPATH")) << dynamic.out.toStdString();
  }
  // The installed language files hold every text the installed programs use.
  for (const char *file : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    const ToolRun check =
        RunCommand(Installed("bin/kwytool"),
                   {"check-lng", Installed(QStringLiteral("share/kwyedit/") + file)});
    EXPECT_EQ(check.exitCode, 0) << file << check.out.toStdString();
  }
}

TEST_F(PackageTest, DesktopEntryAndAppStreamDescriptionPassTheirValidators) {
  const ToolRun desktop =
      RunCommand("desktop-file-validate", {Installed("share/applications/kwyedit.desktop")});
  EXPECT_EQ(desktop.exitCode, 0) << "desktop-file-validate (desktop-file-utils): "
                                 << desktop.out.toStdString() << desktop.err.toStdString();
  const ToolRun appstream =
      RunCommand("appstreamcli", {"validate", "--no-net", "--pedantic",
                                  Installed("share/metainfo/io.github.kwyedit.metainfo.xml")});
  EXPECT_EQ(appstream.exitCode, 0)
      << "appstreamcli (appstream): " << appstream.out.toStdString() << appstream.err.toStdString();
}

TEST_F(PackageTest, IconsAreCrispAtEverySize) {
  // Every pixel is transparent or a colour of the drawings: no size is a
  // blurred scaling of another.
  const QString source = qEnvironmentVariable("KWY_SOURCE_DIR") + "/resources/desktop/";
  const QSet<QRgb> colours =
      DrawingColours(source + "kwyedit.svg") + DrawingColours(source + "kwyedit-small.svg");
  ASSERT_GE(colours.size(), 5);
  for (const QString &size : IconSizes) {
    SCOPED_TRACE(size.toStdString());
    const QImage icon(
        Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/kwyedit.png").arg(size)));
    ASSERT_EQ(icon.size(), QSize(size.toInt(), size.toInt()));
    int foreign = 0;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) {
        const QRgb pixel = icon.pixel(x, y);
        if (qAlpha(pixel) != 0 && !(qAlpha(pixel) == 255 && colours.contains(pixel)))
          ++foreign;
      }
    EXPECT_EQ(foreign, 0);
  }
}

// Debian's hardening, as lintian looks for it: read-only relocations bound at
// start, the stack protector and the checked forms of the C library's
// functions (_FORTIFY_SOURCE).
TEST_F(PackageTest, TheProgramsAreHardened) {
  for (const char *program : {"kwytool", "kwyedit"}) {
    SCOPED_TRACE(program);
    const QString path = Installed(QStringLiteral("bin/") + program);
    const ToolRun dynamic = RunCommand("readelf", {"-d", "-W", path});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err.toStdString();
    EXPECT_TRUE(dynamic.out.contains(QRegularExpression(QStringLiteral("BIND_NOW|FLAGS_1.*NOW"))))
        << dynamic.out.toStdString();
    const ToolRun headers = RunCommand("readelf", {"-l", "-W", path});
    EXPECT_TRUE(headers.out.contains("GNU_RELRO")) << headers.out.toStdString();
    const ToolRun symbols = RunCommand("readelf", {"--dyn-syms", "-W", path});
    EXPECT_TRUE(symbols.out.contains("__stack_chk_fail")) << program;
    EXPECT_TRUE(symbols.out.contains(QRegularExpression(QStringLiteral("__\\w+_chk@")))) << program;
  }
}

TEST_F(PackageTest, LintianFindsNoErrorOrWarning) {
  const ToolRun lintian = RunCommand("lintian", {"--tag-display-limit", "0", package});
  ASSERT_NE(lintian.exitCode, -1) << "lintian (lintian) did not run";
  QStringList findings;
  for (const QString &line : lintian.out.split(u'\n'))
    if (line.startsWith("E: ") || line.startsWith("W: "))
      findings << line;
  EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The MIME type is told by the document's signature after its information
// text as well as by the name. Compiled with the system's own types into a
// database of the unpacked root, which this process's MIME database reads as
// it first starts (each test runs in a process of its own).
TEST_F(PackageTest, TheMimeTypeTellsADocumentByItsSignature) {
  const QString mime = root.filePath("usr/share/mime");
  ASSERT_TRUE(QFile::copy("/usr/share/mime/packages/freedesktop.org.xml",
                          mime + "/packages/freedesktop.org.xml"));
  const ToolRun update = RunCommand("update-mime-database", {mime});
  ASSERT_EQ(update.exitCode, 0) << "update-mime-database (shared-mime-info): "
                                << update.err.toStdString();
  qputenv("XDG_DATA_HOME", root.filePath("nowhere").toLocal8Bit());
  qputenv("XDG_DATA_DIRS", root.filePath("usr/share").toLocal8Bit());
  const QMimeDatabase types;
  const QString vehicles = QStringLiteral("application/x-kwy-vehicles");
  ASSERT_TRUE(types.mimeTypeForName(vehicles).isValid());

  QFile example(qEnvironmentVariable("KWY_SOURCE_DIR") + "/examples/example.kwy");
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  const QByteArray document = example.readAll();
  const qsizetype textEnd = document.indexOf('\x1A');
  ASSERT_GT(textEnd, 0);
  // The longest information text the program keeps.
  const QByteArray longText = QByteArray(2047, 'x') + document.mid(textEnd);
  EXPECT_EQ(types.mimeTypeForData(document).name(), vehicles);
  EXPECT_EQ(types.mimeTypeForData(longText).name(), vehicles);
  EXPECT_NE(types.mimeTypeForData(QByteArray("a text, not a vehicle file\n")).name(), vehicles);
  EXPECT_NE(types.mimeTypeForData(document.left(textEnd + 3)).name(), vehicles)
      << "a signature cut short";
  EXPECT_EQ(types.mimeTypeForFile("set1.kwy", QMimeDatabase::MatchExtension).name(), vehicles);
}
