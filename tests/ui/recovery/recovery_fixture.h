#pragma once

#include "app_fixture.h"

#include "core/platform/settings_store.h"
#include "core/recovery/recovery_copy.h"
#include "core/recovery/recovery_keeper.h"
#include "core/recovery/recovery_store.h"
#include "ui/recovery/document_recovery.h"

#include <QDir>
#include <QTest>

namespace kwy::test {

// A main window whose recovery copies live in the test's data folder, with
// the pause before a copy that the test sets in the settings.
class RecoveryTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("docs"));
  }

  // Before the window is made: the settings it reads.
  void SetPause(int milliseconds) {
    SettingsStore store;
    store.SetInteger("RecoveryPause", milliseconds);
    ASSERT_TRUE(store.Sync());
  }

  RecoveryKeeper &Keeper() { return Form().Recovery().Keeper(); }

  // Waits for a copy to be written and every job of the keeper to be done.
  bool WaitForCopy() {
    int written = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&Keeper(), &RecoveryKeeper::CopyWritten, [&] { ++written; });
    const bool done = QTest::qWaitFor([&] { return written > 0 && !Keeper().Busy(); }, 10000);
    QObject::disconnect(counting);
    return done;
  }
  bool WaitForJobs() {
    return QTest::qWaitFor([&] { return !Keeper().Busy(); }, 10000);
  }

  // The folders of the copies of every run.
  static QStringList CopyFolders() {
    QStringList folders;
    const QDir root(RecoveryRoot());
    for (const QString &run : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QString &copy :
           QDir(root.filePath(run)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << root.filePath(run + "/" + copy);
    return folders;
  }

  // What the restore dialog listed, each time it was shown.
  QList<QStringList> OfferedLines() {
    QList<QStringList> offered;
    for (const auto &record : prompter_.Records())
      if (record.kind == ScriptedPrompter::Kind::RecoveryCopies)
        offered << record.lines;
    return offered;
  }
};

} // namespace kwy::test
