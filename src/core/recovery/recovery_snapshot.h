#pragma once

#include "core/model/document.h"
#include "core/recovery/recovery_schedule.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace kwy {

// A copy of a vehicle for a recovery copy, cheap to make on the user
// interface thread: a layer still in its stored form shares the stored
// bytes, a blank one stays blank, and a layer whose pixels were made is
// encoded in the run form of the files (its pixels outside the extents,
// which no file keeps, are left out). It holds every field the files keep,
// with the same zoom layers, their texts and what the vehicle knows of its
// zoom files.
std::unique_ptr<TVehicle> RecoveryCopyOf(const TVehicle &vehicle);

// Copies a document for its recovery copy in steps, so that a document of
// many edited vehicles never holds up the user interface for long: each
// step copies vehicles until its time is up, at least one. The document
// must not change between the steps; a change ends the copy (the keeper
// starts a new one later).
class SnapshotBuilder {
public:
  // `infoText` is the information text as the window holds it, which the
  // document learns only when it is saved.
  SnapshotBuilder(const TDocument &live, const QString &infoText);

  // Copies vehicles until `until` has passed or all are copied; true once
  // the copy is whole.
  bool Step(RecoveryClock::time_point until);
  bool Done() const;
  // The copy, once Done.
  std::unique_ptr<TDocument> Take() { return std::move(copy_); }

private:
  const TDocument &live_;
  std::unique_ptr<TDocument> copy_;
  std::size_t fleet_ = 0;
  std::size_t vehicle_ = 0;
};

} // namespace kwy
