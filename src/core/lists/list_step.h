#pragma once

#include "core/lists/list_change.h"

#include <vector>

namespace kwy {

// What one command changed in a document's lists, as one step of its
// history: changes made in order, taken back in reverse order.
class ListStep {
public:
  bool Empty() const { return changes_.empty(); }
  // Makes `change`, which then belongs to the step.
  void Make(TDocument &doc, ListChange change);

  void TakeBack(TDocument &doc);
  void MakeAgain(TDocument &doc);

  // The place of the change made last (the command's own fleet or vehicle):
  // where it stands now, or the place it left.
  ListPlace Place() const { return changes_.empty() ? ListPlace{} : changes_.back().Place(); }
  // Whether that fleet or vehicle is now out of the document.
  bool LeftDocument() const { return !changes_.empty() && changes_.back().LeftDocument(); }

private:
  std::vector<ListChange> changes_;
};

} // namespace kwy
