#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kwy {

// What is left to do of a save once every new file is written under its
// temporary name: the list a save writes beside the document before it
// changes any file at its final name, so that a save cut short at any later
// point is completed when the document is next opened. Every name is a bare
// file name, without a folder.

enum class JournalAction : std::uint8_t {
  Rename = 1, // the temporary file moved over the final one
  Copy = 2,   // the temporary file copied into the final one, then removed
  Delete = 3, // the final name removed: a zoom file the new document does not use
};

// Where the file a rename or copy replaces is: at the final name in the
// document's folder, or where the link at that name leads, with the
// temporary file beside it there.
enum class JournalTarget : std::uint8_t { AtName = 0, ThroughLink = 1 };

struct JournalStep {
  JournalAction action = JournalAction::Rename;
  JournalTarget target = JournalTarget::AtName;
  QString temporary; // empty for Delete
  QString final;
};

struct SaveJournal {
  QString document; // the document's file name
  std::vector<JournalStep> steps;
};

} // namespace kwy
