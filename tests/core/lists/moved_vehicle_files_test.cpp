/*
 * Each case saves a sample document, loads it twice, edits one copy with list commands, saves it
 * and compares a fresh load with the copy in memory. Then the edits are taken back, the document
 * is saved over the same files again, and the result must equal the untouched second copy. The
 * document stays at one path throughout, so every save meets the files that the save before it
 * left there.
 */
#include "core/files/document_file.h"
#include "core/lists/list_commands.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "lists/list_insert.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace kwy;
using namespace kwy::test;

namespace {

// The zoom layers of a vehicle live in files named after its place: a
// vehicle that moved must find its layers under the new place after a save,
// and no vehicle may find another's.
void SaveSample(const QString &path) {
  TDocument doc;
  doc.FileName = path;
  auto first = std::make_unique<TFleet>();
  first->Name = "First";
  // The two fleets mix vehicles with both zoom layers, with one of them and with none, so that a
  // file left under an old place would show up as a layer on a vehicle that has none.
  first->Vehicles.push_back(SampleVehicle(1, true, true));
  first->Vehicles.push_back(SampleVehicle(2));
  first->Vehicles.push_back(SampleVehicle(3, true));
  auto second = std::make_unique<TFleet>();
  second->Name = "Second";
  second->Vehicles.push_back(SampleVehicle(4));
  second->Vehicles.push_back(SampleVehicle(5, false, true));
  doc.Fleets.push_back(std::move(first));
  doc.Fleets.push_back(std::move(second));
  ASSERT_TRUE(SaveDocument(doc).ok);
}

std::unique_ptr<TDocument> Load(const QString &path) {
  auto doc = std::make_unique<TDocument>();
  doc->FileName = path;
  // EXPECT is used because a fatal assertion returns without a value, which only a void function
  // can do.
  EXPECT_TRUE(LoadDocument(*doc).ok);
  return doc;
}

using Command = std::function<ListEdit(TDocument &)>;

} // namespace

TEST(MovedVehicleFiles, MovedVehiclesKeepTheirZoomLayersThroughSaveAndReload) {
  struct Case {
    const char *name;
    std::vector<Command> commands;
  };
  const Case cases[] = {
      {"down its fleet", {[](TDocument &d) {
         return MoveVehicle(d, {0, 0}, {0, 1});
       }}},
      {"to the end of its fleet", {[](TDocument &d) {
         return MoveVehicle(d, {0, 0}, {0, 2});
       }}},
      {"two zoomed vehicles change places",
       {[](TDocument &d) {
          return MoveVehicle(d, {0, 0}, {0, 2});
        },
        [](TDocument &d) {
          // The first move turns vehicles 1, 2, 3 into 2, 3, 1; this one brings 3 to the front,
          // giving 3, 2, 1.
          return MoveVehicle(d, {0, 1}, {0, 0});
        }}},
      {"to another fleet", {[](TDocument &d) {
         return MoveVehicle(d, {0, 0}, {1, 1});
       }}},
      {"into the place of another fleet's zoomed vehicle", {[](TDocument &d) {
         return MoveVehicle(d, {1, 1}, {0, 0});
       }}},
      {"with their fleets", {[](TDocument &d) { return MoveFleet(d, 0, 1); }}},
      {"behind a removed vehicle", {[](TDocument &d) {
         return RemoveVehicle(d, {0, 0});
       }}},
      {"behind a removed fleet", {[](TDocument &d) { return RemoveFleet(d, 0); }}},
      {"after a vehicle inserted before them", {[](TDocument &d) {
         return Insert(d, {0, 0}, SampleVehicle(9));
       }}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("set.kwy");
    SaveSample(path);
    std::unique_ptr<TDocument> doc = Load(path);
    const std::unique_ptr<TDocument> original = Load(path);
    // Kept in the order they were made, because a later edit names places in the lists that the
    // earlier ones left and so has to be undone first.
    std::vector<ListEdit> edits;
    for (const Command &command : c.commands) {
      edits.push_back(command(*doc));
      ASSERT_TRUE(edits.back().Done());
    }
    ASSERT_TRUE(SaveDocument(*doc).ok);
    ExpectSameDocument(*Load(path), *doc);

    // Taken back after the save and saved again: the files follow back.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
      it->step.TakeBack(*doc);
    ASSERT_TRUE(SaveDocument(*doc).ok);
    ExpectSameDocument(*Load(path), *original);
  }
}
