#pragma once
#include <functional>
#include <string>

#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace mw {

class Image;
class Button;
class Toggle;
class Camera;
class Scene;

// Small helpers for writing scene data: an object at a place with a size, a picture, a label,
// a round button with an icon. Positions are local to the parent (canvas units on the overlay).
SceneObject& place(SceneObject& parent, std::string name, Vec2 position, Vec2 size);
Image& addPicture(SceneObject& obj, SpriteRef sprite, Color color = {});
Text& addLabel(SceneObject& obj, std::string text, float fontSize, Color color = {},
               Text::Align align = Text::Align::Center);
// A round button with its icon; the object carries the Button, named as the scene wants.
Button& roundButton(SceneObject& parent, std::string name, Vec2 position, float diameter, SpriteRef face,
                    SpriteRef icon, std::function<void()> onClick = {});
// The main camera, ten world units high, over a sky that deepens from pale cyan at the horizon to
// blue above (its child "Sky").
Camera& skyCamera(Scene& scene);

// A round toggle showing `iconOff` while off and `iconOn` while on (children "off" and "on").
Toggle& roundToggle(SceneObject& parent, std::string name, Vec2 position, float diameter, SpriteRef face,
                    SpriteRef iconOff, SpriteRef iconOn);

}  // namespace mw
