#pragma once
#include "replay/replay.h"

namespace mw {

class Runtime;

// What a run that begins in the middle of a launch takes over from the launch before it, taken
// as the run begins (the old scene gone, the new one not built yet).
RunStart takeRunStart(Runtime& runtime);
// Puts a recorded run start in place at the same moment of the load.
void resumeRunStart(Runtime& runtime, const RunStart& start);

}  // namespace mw
