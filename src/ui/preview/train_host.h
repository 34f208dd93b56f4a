#pragma once

#include <QString>

namespace kwy {

class TFileForm;
struct TFleet;
class TTrainForm;

// What a train preview needs from the window that opened it (the file window
// of the fleet's document).
class TrainHost {
public:
  virtual ~TrainHost() = default;

  // "[document] - fleet", as the fleet's window is captioned.
  virtual QString FleetTitle(const TFleet &fleet) const = 0;
  // The document's path, whose folder an export starts in.
  virtual QString DocumentPath() const = 0;
  // The file window of the document; Save acts on it while the preview is
  // active.
  virtual TFileForm *HostFileForm() = 0;
  // The preview is closing and leaves the host's list of previews.
  virtual void TrainClosed(TTrainForm &form) = 0;
};

} // namespace kwy
