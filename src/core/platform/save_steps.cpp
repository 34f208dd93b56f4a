/*
 * Keeps one process-wide hook, null until set, and calls it.
 */
#include "core/platform/save_steps.h"

namespace kwy {

namespace {

SaveStepHook Hook = nullptr;

} // namespace

void SetSaveStepHook(SaveStepHook hook) { Hook = hook; }

void PassSaveStep() {
  if (Hook)
    Hook();
}

} // namespace kwy
