#pragma once
#include <optional>
#include <string_view>

#include "platform/scene/math.h"

namespace mw {

class Runtime;
class SceneObject;

// Turns this frame's pointer press and release into clicks on the interface's buttons and
// toggles (the topmost interactable one under the pointer, pressed and released on it).
//
// What is under the pointer is what is drawn last there: the root objects with an OverlayCanvas
// of the loaded scene and of the kept-alive objects are taken by their `order` (ties: kept-alive ones
// first, then the scene's, each in hierarchy order), and within a canvas children come over
// their parents and later siblings over earlier ones. Buttons, toggles, scroll views and images
// with `raycastTarget` catch the pointer; what the topmost one catches goes to the nearest
// button or toggle on it or above it in the hierarchy, so a panel or an ad overlay that covers
// a button takes the press itself. Inside a scroll view only the part within the view counts.
// A press that begins on a scroll view also drags it. A press that begins on anything that
// catches the pointer is taken from the game (`Input::pressTaken`) up to its release.
void dispatchPointerEvents(Runtime& runtime);

// The topmost object that catches the pointer at this canvas point (see above), or nothing.
SceneObject* topmostAt(Runtime& runtime, Vec2 canvasPoint);
// The object (a button or a toggle, else nothing) that a press at this canvas point would reach.
SceneObject* pressTargetAt(Runtime& runtime, Vec2 canvasPoint);

// Clicks the Button or Toggle on the object as a press would; false when it has none, or the
// one it has is not interactable or not active.
bool clickObject(SceneObject& object);
// The same for the first active object of that name (the driver's `click NAME`).
bool clickByName(Runtime& runtime, std::string_view name);

// Where the object's centre is on the screen, in pixels (origin bottom-left): through its
// overlay canvas, or the scene's main camera for a world object. Lets the driver press an
// element as a player would.
std::optional<Vec2> screenPointOf(Runtime& runtime, const SceneObject& object);

}  // namespace mw
