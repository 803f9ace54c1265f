#pragma once
#include <optional>

#include "platform/scene/math.h"

namespace mw {

class Input;
class SceneObject;

// The pointer in canvas units of the interface overlay (1080 x 1920, origin bottom-left),
// from pixels of a screen of any size.
Vec2 pointerInCanvas(const Input& input);

// A point of the canvas (local units of the canvas object; no canvas: world units) in the world.
Vec3 canvasToWorld(const SceneObject* canvas, Vec2 point);

// The rectangle an element covers in its own local units: its UiRect, else its image's sprite
// size in pixels; nothing when it has neither.
std::optional<Vec2> elementSize(const SceneObject& object);

// Whether a world point lies inside the element's rectangle, centred on the object and turned
// and scaled with it. An element scaled to nothing covers nothing.
bool elementContains(const SceneObject& object, Vec2 size, Vec3 worldPoint);

}  // namespace mw
