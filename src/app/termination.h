#pragma once

namespace mw {

// A headless run asked to stop from outside (SIGTERM, SIGINT, as a service manager or Ctrl+C
// stops a program) ends as a quit does, after its frame, so that what a quit saves is saved.
// Its output going nowhere (a closed pipe) is no reason to die of SIGPIPE either: the write
// fails, and the driver ends the run. Installed once, by the headless front end.
void watchForTermination();
bool terminationRequested();

}  // namespace mw
