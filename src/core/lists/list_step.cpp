/*
 * Runs a command's changes forwards, or backwards to undo them, because a change's index may count
 * on those made before it.
 */
#include "core/lists/list_step.h"

namespace kwy {

void ListStep::Make(TDocument &doc, ListChange change) {
  change.Toggle(doc);
  changes_.push_back(std::move(change));
}

void ListStep::TakeBack(TDocument &doc) {
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
    it->Toggle(doc);
}

void ListStep::MakeAgain(TDocument &doc) {
  for (ListChange &change : changes_)
    change.Toggle(doc);
}

} // namespace kwy
