#pragma once

#include "core/clipboard/clipboard_records.h"
#include "core/files/document_file.h"
#include "core/io/byte_writer.h"
#include "core/platform/settings_store.h"
#include "core/prompt/scripted_prompter.h"
#include "core/save/document_save.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/file_form.h"
#include "ui/documents/fleet_form.h"
#include "ui/shell/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

// Readable strings in failure messages.
inline void PrintTo(const QString &text, std::ostream *out) {
  *out << '"' << text.toStdString() << '"';
}

namespace kwy::test {

// The clipboard records of a fleet and of a vehicle.
inline QByteArray FleetBytes(const TFleet &fleet) {
  ByteWriter out;
  WriteFleetRecord(out, fleet);
  return out.Take();
}
inline QByteArray VehicleBytes(const TVehicle &vehicle) {
  ByteWriter out;
  WriteVehicleRecord(out, vehicle);
  return out.Take();
}

// A fleet for a document made on disk: its name and the names of its vehicles.
struct FleetContents {
  QString name;
  QStringList vehicles;
};

// A main window on a settings store and a folder of its own, answering every
// question from a script.
class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SettingsStore::UseFolder(dir_.filePath("settings"));
    // Recovery copies go to the test's own data folder, and none that another
    // test left is offered.
    dataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("data")));
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    form_.reset();
    Flush();
    SettingsStore::UseFolder(QString());
    qputenv("XDG_DATA_HOME", dataHome_);
  }

  TMainForm &Form() {
    if (!form_) {
      form_ = std::make_unique<TMainForm>(prompter_);
      form_->show();
    }
    return *form_;
  }
  // Ends the window as the program's end does: the settings are written.
  void DestroyForm() {
    form_.reset();
    Flush();
  }

  // Runs what is queued, closed windows going away included.
  static void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString Path(const QString &name) const { return QDir::toNativeSeparators(dir_.filePath(name)); }
  QString Text(int number) { return Form().GetLangText(number); }

  // Writes a document with the given fleets and vehicles and returns its path.
  QString MakeDocument(const QString &name, const QList<FleetContents> &fleets) {
    TDocument doc;
    doc.FileName = Path(name);
    doc.InfoText = "Made by a test";
    for (const FleetContents &contents : fleets) {
      auto fleet = std::make_unique<TFleet>();
      fleet->Name = contents.name;
      for (const QString &vehicle : contents.vehicles) {
        fleet->Vehicles.push_back(std::make_unique<TVehicle>());
        fleet->Vehicles.back()->Info[0] = vehicle;
      }
      doc.Fleets.push_back(std::move(fleet));
    }
    EXPECT_TRUE(SaveDocument(doc).ok);
    return doc.FileName;
  }

  TFileForm *Open(const QString &path) {
    Form().OpenDocument(path);
    Flush();
    for (TFileForm *form : Form().FileForms())
      if (form->FileName() == path)
        return form;
    return nullptr;
  }

  TFleetForm *OpenFleet(TFileForm &file, int index) {
    file.FleetBox->SelectIndex(index);
    file.FleetBoxDblClick();
    for (TFleetForm *fleet : file.FleetForms())
      if (&fleet->Fleet() == file.Document().Fleets[std::size_t(index)].get())
        return fleet;
    return nullptr;
  }

  // The messages shown since the last call, as "caption|text".
  QStringList Messages() {
    QStringList shown;
    for (const auto &record : prompter_.Records())
      if (record.kind == ScriptedPrompter::Kind::Message)
        shown << record.caption + "|" + record.text;
    prompter_.ClearRecords();
    return shown;
  }

  ScriptedPrompter prompter_;
  QTemporaryDir dir_;
  std::unique_ptr<TMainForm> form_;
  QByteArray dataHome_;
};

} // namespace kwy::test
