#pragma once

namespace kwy {

// A save passes a step after each change it makes on disk (a file written
// under its temporary name, a file replaced, a file deleted). A test sets a
// hook to end the process at one of them, as a crash would, and then checks
// that what the disk holds still opens whole; nothing else sets it.
using SaveStepHook = void (*)();
void SetSaveStepHook(SaveStepHook hook);

// Called by the writers after each such change.
void PassSaveStep();

} // namespace kwy
