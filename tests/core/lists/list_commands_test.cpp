/*
 * Runs each list command on a sample document and checks its result, its way back and its
 * refusals. A command returns a ListEdit with the outcome, the place it acted on and a step that
 * can take the change back and make it again. Three views of the document are compared: its bytes,
 * the addresses of its records and a readable list of names. The tables hold one command per case,
 * each on a fresh document; the last two tests deal with the limits on fleets and vehicles.
 */
#include "core/lists/list_commands.h"
#include "lists/list_insert.h"
#include "support/document_image.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kwy;
using namespace kwy::test;

namespace {

// Three fleets of sample vehicles with zoom layers here and there, steam
// points and texts: what a command must give back exactly.
void FillThreeFleets(TDocument &doc) {
  FillSampleDocument(doc);
  auto third = std::make_unique<TFleet>();
  third->Name = QStringLiteral("Third");
  third->Vehicles.push_back(SampleVehicle(6, false, true));
  doc.Fleets.push_back(std::move(third));
  // As a loaded document has them: written under these positions.
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v) {
      // The positions are stamped after all fleets are in, since they are the indexes themselves:
      // the third vehicle of the second fleet gets Number 2 and, for each zoom layer it has, {1,
      // 2}.
      TVehicle &vehicle = *doc.Fleets[f]->Vehicles[v];
      vehicle.Number = std::uint16_t(v);
      for (int layer = 0; layer < ZoomLayerCount; ++layer)
        if (vehicle.ZoomPresent[layer])
          vehicle.ZoomFilePos[layer] = {std::int8_t(f), std::int8_t(v)};
    }
}

// Seeds from 20 up keep the new vehicles apart from the sample ones, which end at 6;
// FleetOf("New", 2) holds Lok 20 and Lok 21. With zero vehicles the fleet is empty. Only the first
// vehicle gets the flag of the second parameter.
std::unique_ptr<TFleet> FleetOf(const QString &name, int vehicles, int seed = 20) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = name;
  for (int v = 0; v < vehicles; ++v)
    fleet->Vehicles.push_back(SampleVehicle(seed + v, v == 0));
  return fleet;
}

// The records themselves, in order: a change must give back the very
// fleets and vehicles it took, for the windows that refer to them.
std::vector<const void *> Records(const TDocument &doc) {
  // The addresses are only compared, not followed, so the list may outlive the records it names. A
  // copy in the place of an original would have equal bytes but another address.
  std::vector<const void *> records;
  for (const auto &fleet : doc.Fleets) {
    records.push_back(fleet.get());
    for (const auto &vehicle : fleet->Vehicles)
      records.push_back(vehicle.get());
  }
  return records;
}

QStringList Names(const TDocument &doc) {
  QStringList names;
  for (const auto &fleet : doc.Fleets) {
    // One line per fleet, its vehicles in order; an empty fleet gives just "New:".
    QString line = fleet->Name + ":";
    for (const auto &vehicle : fleet->Vehicles)
      line += " " + vehicle->Info[0];
    names << line;
  }
  return names;
}

using Command = std::function<ListEdit(TDocument &)>;

// One command with what it must lead to; after is the document as Names lists it.
struct CommandCase {
  const char *name;
  Command command;
  ListPlace place; // where the command's fleet or vehicle stands, or the place it left
  QStringList after;
};

} // namespace

TEST(ListCommands, EachIsTakenBackAndMadeAgainByteForByte) {
  // A place is a fleet and a vehicle index, with -1 as the vehicle for the fleet as a whole. Given
  // as the position of an insertion, -1 means the end, and the edit reports the real index: a
  // fleet appended to three stands at 3.
  const CommandCase cases[] = {
      {"insert a fleet first",
       [](TDocument &d) { return Insert(d, 0, FleetOf("New", 2)); },
       {0, -1},
       {"New: Lok 20 Zürich Lok 21 Zürich", "Güterzug: Lok 1 Zürich Lok 2 Zürich",
        "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich", "Third: Lok 6 Zürich"}},
      {"append a fleet",
       [](TDocument &d) { return Insert(d, -1, FleetOf("New", 0)); },
       {3, -1},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich", "New:"}},
      {"insert two fleets",
       [](TDocument &d) {
         // The edit reports the last fleet of the group: two inserted at 1 stand at 1 and 2, so
         // the place is {2, -1}.
         std::vector<std::unique_ptr<TFleet>> fleets;
         fleets.push_back(FleetOf("A", 1));
         fleets.push_back(FleetOf("B", 1, 30));
         return InsertFleets(d, 1, fleets);
       },
       {2, -1},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "A: Lok 20 Zürich", "B: Lok 30 Zürich",
        "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich", "Third: Lok 6 Zürich"}},
      {"remove the first fleet",
       [](TDocument &d) { return RemoveFleet(d, 0); },
       {0, -1},
       {"S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich", "Third: Lok 6 Zürich"}},
      {"remove the last fleet",
       [](TDocument &d) { return RemoveFleet(d, 2); },
       {2, -1},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich"}},
      {"rename a fleet, cut to its length",
       [](TDocument &d) { return RenameFleet(d, 1, QString(40, 'R')); },
       {1, -1},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich",
        QString(MaxFleetNameLength, 'R') + ": Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich"}},
      {"move a fleet down",
       [](TDocument &d) { return MoveFleet(d, 0, 1); },
       {1, -1},
       {"S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich", "Güterzug: Lok 1 Zürich Lok 2 Zürich",
        "Third: Lok 6 Zürich"}},
      {"move the last fleet first",
       [](TDocument &d) { return MoveFleet(d, 2, 0); },
       {0, -1},
       {"Third: Lok 6 Zürich", "Güterzug: Lok 1 Zürich Lok 2 Zürich",
        "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich"}},
      {"insert a vehicle before the first",
       [](TDocument &d) {
         // The new vehicle takes index 0 and the three behind it move up by one.
         return Insert(d, {1, 0}, SampleVehicle(40, true, true));
       },
       {1, 0},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich",
        "S: Lok 40 Zürich Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich", "Third: Lok 6 Zürich"}},
      {"append a vehicle",
       [](TDocument &d) {
         // Appended to a fleet of one, so the place found is index 1.
         return Insert(d, {2, -1}, SampleVehicle(41));
       },
       {2, 1},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich Lok 41 Zürich"}},
      {"remove a vehicle with both zoom layers",
       [](TDocument &d) {
         // Lok 2 moves up to index 0, so {0, 0} is here the place the removed vehicle left.
         return RemoveVehicle(d, {0, 0});
       },
       {0, 0},
       {"Güterzug: Lok 2 Zürich", "S: Lok 3 Zürich Lok 4 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich"}},
      {"rename a vehicle, cut to its length",
       [](TDocument &d) {
         // A name that is too long is no refusal: the 90 letters are cut to MaxInfoLength and the
         // edit counts as done.
         return RenameVehicle(d, {1, 2}, QString(90, 'v'));
       },
       {1, 2},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich",
        "S: Lok 3 Zürich Lok 4 Zürich " + QString(MaxInfoLength, 'v'), "Third: Lok 6 Zürich"}},
      {"move a vehicle down its fleet",
       [](TDocument &d) {
         // Within one fleet the target is the index the vehicle has afterwards: Lok 3 leaves 0,
         // the others close up, and it ends at 2 behind Lok 5.
         return MoveVehicle(d, {1, 0}, {1, 2});
       },
       {1, 2},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "S: Lok 4 Zürich Lok 5 Zürich Lok 3 Zürich",
        "Third: Lok 6 Zürich"}},
      {"move a vehicle up its fleet",
       [](TDocument &d) {
         return MoveVehicle(d, {1, 1}, {1, 0});
       },
       {1, 0},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "S: Lok 4 Zürich Lok 3 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich"}},
      {"move a zoomed vehicle to another fleet",
       [](TDocument &d) {
         // In another fleet the target is the index before which the vehicle goes in: Lok 1 takes
         // 1, and Lok 4 and Lok 5 move down.
         return MoveVehicle(d, {0, 0}, {1, 1});
       },
       {1, 1},
       {"Güterzug: Lok 2 Zürich", "S: Lok 3 Zürich Lok 1 Zürich Lok 4 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich"}},
      {"move a vehicle to the end of another fleet",
       [](TDocument &d) {
         // The third fleet holds one vehicle, so 1 is the place behind it. Another fleet allows an
         // index equal to its count, because it is about to grow.
         return MoveVehicle(d, {1, 1}, {2, 1});
       },
       {2, 1},
       {"Güterzug: Lok 1 Zürich Lok 2 Zürich", "S: Lok 3 Zürich Lok 5 Zürich",
        "Third: Lok 6 Zürich Lok 4 Zürich"}},
  };
  for (const CommandCase &c : cases) {
    SCOPED_TRACE(c.name);
    TDocument doc;
    FillThreeFleets(doc);
    const QByteArray before = DocumentImage(doc);
    const std::vector<const void *> records = Records(doc);

    // Not const: taking back and making again work on the step inside this edit.
    ListEdit edit = c.command(doc);
    ASSERT_EQ(edit.outcome, ListOutcome::Done);
    EXPECT_EQ(edit.place, c.place);
    EXPECT_EQ(Names(doc), c.after);
    const QByteArray after = DocumentImage(doc);
    const std::vector<const void *> afterRecords = Records(doc);
    // Had the bytes not changed, comparing them after TakeBack would prove nothing.
    ASSERT_NE(after, before);

    // The second round shows that a step can be used again after MakeAgain, with the very same
    // records going out and coming in.
    for (int round = 0; round < 2; ++round) {
      edit.step.TakeBack(doc);
      EXPECT_EQ(DocumentImage(doc), before);
      EXPECT_EQ(Records(doc), records);
      edit.step.MakeAgain(doc);
      EXPECT_EQ(DocumentImage(doc), after);
      EXPECT_EQ(Records(doc), afterRecords);
    }
  }
}

// Each refusal must name its reason, leave the document's bytes alone and carry an empty step.
// That last point matters to the history, which does not count an empty step.
TEST(ListCommands, RefusalsChangeNothing) {
  struct Case {
    const char *name;
    Command command;
    ListOutcome outcome;
  };
  const Case cases[] = {
      {"a fleet beyond the vehicle limit",
       [](TDocument &d) { return Insert(d, 0, FleetOf("Long", MaxVehiclesPerFleet + 1)); },
       ListOutcome::VehiclesFull},
      {"no fleets at all",
       [](TDocument &d) {
         // An empty list is not an error of place: nothing would change, and the outcome says so.
         std::vector<std::unique_ptr<TFleet>> none;
         return InsertFleets(d, 0, none);
       },
       ListOutcome::Unchanged},
      {"remove before the first fleet", [](TDocument &d) { return RemoveFleet(d, -1); },
       ListOutcome::NoSuchPlace},
      {"remove after the last fleet", [](TDocument &d) { return RemoveFleet(d, 3); },
       ListOutcome::NoSuchPlace},
      {"rename to the same name", [](TDocument &d) { return RenameFleet(d, 1, "S"); },
       ListOutcome::Unchanged},
      {"rename to nothing", [](TDocument &d) { return RenameFleet(d, 1, ""); },
       ListOutcome::EmptyName},
      {"rename a missing fleet", [](TDocument &d) { return RenameFleet(d, 3, "X"); },
       ListOutcome::NoSuchPlace},
      {"move a fleet onto itself", [](TDocument &d) { return MoveFleet(d, 1, 1); },
       ListOutcome::Unchanged},
      {"move the last fleet down", [](TDocument &d) { return MoveFleet(d, 2, 3); },
       ListOutcome::NoSuchPlace},
      {"move the first fleet up", [](TDocument &d) { return MoveFleet(d, 0, -1); },
       ListOutcome::NoSuchPlace},
      {"a vehicle into a missing fleet",
       [](TDocument &d) {
         // The sample has fleets 0 to 2. An index equal to the count does not create a fleet to
         // hold the vehicle.
         return Insert(d, {3, 0}, SampleVehicle(1));
       },
       ListOutcome::NoSuchPlace},
      {"remove a missing vehicle",
       [](TDocument &d) {
         // The last fleet has one vehicle, so index 1 holds none. The same place is valid as the
         // target of a move, but not for a removal.
         return RemoveVehicle(d, {2, 1});
       },
       ListOutcome::NoSuchPlace},
      {"rename a vehicle to its name",
       [](TDocument &d) {
         return RenameVehicle(d, {2, 0}, "Lok 6 Zürich");
       },
       ListOutcome::Unchanged},
      {"rename a vehicle to nothing",
       [](TDocument &d) {
         return RenameVehicle(d, {2, 0}, "");
       },
       ListOutcome::EmptyName},
      {"move a vehicle onto itself",
       [](TDocument &d) {
         // Source and target exist, so this is Unchanged rather than NoSuchPlace.
         return MoveVehicle(d, {1, 1}, {1, 1});
       },
       ListOutcome::Unchanged},
      {"move a vehicle below the end of its fleet",
       [](TDocument &d) {
         // The fleet keeps its three vehicles, so the last index it can give is 2. Unlike in a
         // move to another fleet, the count itself is no valid target here.
         return MoveVehicle(d, {1, 2}, {1, 3});
       },
       ListOutcome::NoSuchPlace},
      {"move a vehicle beyond the end of another fleet",
       [](TDocument &d) {
         // The fleet holds one vehicle and would have two after the move; index 2 would leave a
         // gap.
         return MoveVehicle(d, {1, 0}, {2, 2});
       },
       ListOutcome::NoSuchPlace},
      {"move a vehicle into a missing fleet",
       [](TDocument &d) {
         return MoveVehicle(d, {1, 0}, {3, 0});
       },
       ListOutcome::NoSuchPlace},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TDocument doc;
    FillThreeFleets(doc);
    const QByteArray before = DocumentImage(doc);
    const ListEdit edit = c.command(doc);
    EXPECT_EQ(edit.outcome, c.outcome);
    // Checked along with the outcome, so that a refused command leaves nothing to take back.
    EXPECT_TRUE(edit.step.Empty());
    EXPECT_EQ(DocumentImage(doc), before);
  }
}

// Ten fleets, the first holding sixteen vehicles: what may still go in and
// what is refused.
TEST(ListCommands, LimitsRefuseInsertionsAndLetMovesThrough) {
  TDocument doc;
  doc.Fleets.push_back(FleetOf("Full", MaxVehiclesPerFleet));
  // The other nine fleets hold one vehicle each, which leaves them room for the moves further
  // down.
  for (int f = 1; f < MaxFleets; ++f)
    doc.Fleets.push_back(FleetOf(QString::number(f), 1, 40 + f));
  const QByteArray before = DocumentImage(doc);

  // A refused record stays with the caller.
  std::unique_ptr<TFleet> eleventh = FleetOf("Eleventh", 0);
  const TFleet *fleet = eleventh.get();
  // Called with the named pointer rather than through Insert, to see what the command does with
  // it: the same address afterwards means the fleet was not taken.
  EXPECT_EQ(InsertFleet(doc, 0, eleventh).outcome, ListOutcome::FleetsFull);
  EXPECT_EQ(eleventh.get(), fleet);
  std::unique_ptr<TVehicle> seventeenth = SampleVehicle(1);
  const TVehicle *vehicle = seventeenth.get();
  EXPECT_EQ(InsertVehicle(doc, {0, 0}, seventeenth).outcome, ListOutcome::VehiclesFull);
  EXPECT_EQ(seventeenth.get(), vehicle);
  // The total stays the same, but the target would grow from sixteen to seventeen, so the limit
  // applies to this move.
  EXPECT_EQ(MoveVehicle(doc, {1, 0}, {0, 0}).outcome, ListOutcome::VehiclesFull);
  EXPECT_EQ(DocumentImage(doc), before);

  // All or none: nine fleets take one more, not two.
  RemoveFleet(doc, 9);
  std::vector<std::unique_ptr<TFleet>> two;
  two.push_back(FleetOf("A", 0));
  two.push_back(FleetOf("B", 0));
  EXPECT_EQ(InsertFleets(doc, 0, two).outcome, ListOutcome::FleetsFull);
  // Neither fleet may have been moved out, although the first alone would have fitted.
  EXPECT_TRUE(two.size() == 2 && two[0] && two[1]);
  // What an import converted comes in whole.
  {
    TDocument imported;
    std::vector<std::unique_ptr<TFleet>> many;
    for (int f = 0; f < MaxFleets + 1; ++f)
      many.push_back(FleetOf("Big", f == 0 ? MaxVehiclesPerFleet + 1 : 0));
    // Without limits both bounds are passed at once: eleven fleets, the first with seventeen
    // vehicles. One step takes them all back.
    ListEdit edit = InsertFleets(imported, -1, many, ListLimits::None);
    ASSERT_TRUE(edit.Done());
    EXPECT_EQ(imported.Fleets.size(), std::size_t(MaxFleets + 1));
    edit.step.TakeBack(imported);
    EXPECT_TRUE(imported.Fleets.empty());
  }
  // Still nine, so the refused pair left nothing behind.
  EXPECT_EQ(doc.Fleets.size(), std::size_t(MaxFleets - 1));
  EXPECT_TRUE(Insert(doc, -1, FleetOf("Tenth", 0)).Done());

  // A full fleet reorders, and gives a vehicle to a fleet with room.
  EXPECT_TRUE(MoveVehicle(doc, {0, 0}, {0, MaxVehiclesPerFleet - 1}).Done());
  EXPECT_TRUE(MoveFleet(doc, 0, MaxFleets - 1).Done());
  // The full fleet now stands last, at index 9. Its fourth vehicle goes behind the single one of
  // fleet 1, which then has two.
  EXPECT_TRUE(MoveVehicle(doc, {MaxFleets - 1, 3}, {1, 1}).Done());
  EXPECT_EQ(doc.Fleets[1]->Vehicles.size(), 2u);
}

// A file may hold more than the editing limits: nothing more goes in, but
// its lists still reorder and shrink, and come back as they were.
TEST(ListCommands, ADocumentBeyondTheLimitsStillReordersAndShrinks) {
  TDocument doc;
  // Twelve fleets, the first with nineteen vehicles and the others empty: over both limits from
  // the start, set directly and not through the commands.
  for (int f = 0; f < MaxFleets + 2; ++f)
    doc.Fleets.push_back(FleetOf(QString::number(f), f == 0 ? MaxVehiclesPerFleet + 3 : 0));
  const QByteArray before = DocumentImage(doc);
  EXPECT_EQ(Insert(doc, 0, FleetOf("More", 0)).outcome, ListOutcome::FleetsFull);
  // Moving out is allowed although the source is over its limit; only the target has to have room.
  // The first fleet goes from nineteen to eighteen.
  ListEdit moved = MoveVehicle(doc, {0, 0}, {1, 0});
  ASSERT_TRUE(moved.Done());
  ListEdit removed = RemoveFleet(doc, 0);
  ASSERT_TRUE(removed.Done());
  // Twelve less one is eleven, still over the limit, and yet the removal was done.
  EXPECT_EQ(doc.Fleets.size(), std::size_t(MaxFleets + 1));
  // Steps are taken back in reverse order. The move refers to fleets by index, and those indexes
  // are right again only once the removed fleet is back, with the eighteen vehicles it had when it
  // went.
  removed.step.TakeBack(doc);
  EXPECT_EQ(doc.Fleets[0]->Vehicles.size(), std::size_t(MaxVehiclesPerFleet + 2));
  moved.step.TakeBack(doc);
  EXPECT_EQ(DocumentImage(doc), before);
}
