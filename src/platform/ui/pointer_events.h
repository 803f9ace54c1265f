#pragma once

namespace mw {

class Runtime;

// Turns this frame's pointer press and release into clicks on the interface's buttons and
// toggles (the topmost interactable one under the pointer, pressed and released on it).
void dispatchPointerEvents(Runtime& runtime);

}  // namespace mw
