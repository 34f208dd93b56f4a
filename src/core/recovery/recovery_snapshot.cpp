/*
 * Builds a second document from a live one, a vehicle at a time. The SnapshotBuilder constructor
 * copies the document's own fields, and Step then fills the fleets through RecoveryCopyOf, with
 * fleet_ and vehicle_ keeping its place between calls. The live document is held by reference and
 * must outlive the steps.
 */
#include "core/recovery/recovery_snapshot.h"

#include "core/codec/run_codec.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

namespace kwy {

namespace {

// A made layer, encoded as the files hold it, becomes the stored form of the
// copy's blank layer of the same shape.
void StoreEncoded(const TVehicle &vehicle, int layer, TVehicle &copy) {
  ByteWriter out;
  WriteRunGraphics(out, vehicle, layer);
  const QByteArray bytes = out.Take();
  ByteReader in(bytes);
  StoreRunGraphics(in, copy, layer, RunReading::Plain);
}

} // namespace

std::unique_ptr<TVehicle> RecoveryCopyOf(const TVehicle &vehicle) {
  // Not the copy constructor: it copies made layers whole, megabytes each,
  // where their encoding is a small part of that and quicker to make.
  auto copy = std::make_unique<TVehicle>();
  copy->Number = vehicle.Number;
  copy->Length = vehicle.Length;
  // Made before the graphics are stored, since StoreEncoded fills a layer the copy already has.
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (vehicle.ZoomPresent[layer])
      copy->CreateLayer(layer);
  copy->SideHeight = vehicle.SideHeight;
  copy->Width = vehicle.Width;
  copy->FrontHeight = vehicle.FrontHeight;
  copy->Flags = vehicle.Flags;
  copy->SteamCount = vehicle.SteamCount;
  copy->Steam = vehicle.Steam;
  copy->Info = vehicle.Info;
  copy->ZoomFilePos = vehicle.ZoomFilePos;
  copy->ZoomModified = vehicle.ZoomModified;
  copy->ZoomText = vehicle.ZoomText;
  for (int layer = 0; layer < LayerCount; ++layer) {
    if (!vehicle.LayerPresent(layer) || vehicle.LayerBlank(layer))
      continue;
    if (const StoredLayer *stored = vehicle.Stored(layer))
      copy->KeepStored(layer, *stored);
    else
      StoreEncoded(vehicle, layer, *copy);
  }
  return copy;
}

SnapshotBuilder::SnapshotBuilder(const TDocument &live, const QString &infoText)
    : live_(live), copy_(std::make_unique<TDocument>()) {
  copy_->FileName = live.FileName;
  copy_->Modified = live.Modified;
  copy_->Named = live.Named;
  copy_->ZoomFileLists = live.ZoomFileLists;
  copy_->InfoText = infoText;
  // Every fleet is made now, empty and in order, so that one index serves both documents in Step.
  for (const auto &fleet : live.Fleets) {
    auto copied = std::make_unique<TFleet>();
    copied->Name = fleet->Name;
    copied->Vehicles.reserve(fleet->Vehicles.size());
    copy_->Fleets.push_back(std::move(copied));
  }
}

bool SnapshotBuilder::Done() const { return fleet_ >= live_.Fleets.size(); }

bool SnapshotBuilder::Step(RecoveryClock::time_point until) {
  bool first = true;
  while (!Done()) {
    const auto &vehicles = live_.Fleets[fleet_]->Vehicles;
    // Passing a finished or empty fleet comes before the look at the clock, so the call that
    // copies the last vehicle returns true even when its time is up. With fleets of 2, 0 and 1
    // vehicles and `until` already past, three calls copy one vehicle each and the third returns
    // true.
    if (vehicle_ >= vehicles.size()) {
      ++fleet_;
      vehicle_ = 0;
      continue;
    }
    if (!first && RecoveryClock::now() >= until)
      return false;
    first = false;
    copy_->Fleets[fleet_]->Vehicles.push_back(RecoveryCopyOf(*vehicles[vehicle_]));
    ++vehicle_;
  }
  return true;
}

} // namespace kwy
