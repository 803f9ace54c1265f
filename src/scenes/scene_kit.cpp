/*
 * Builds the common pieces of a scene out of objects and components. place makes a named child
 * with a position and a size, and addPicture and addLabel put one component on an object; the
 * round button, the toggle and the sky are put together from these. The functions return
 * references, so a caller can go on setting fields or hang more children on the result.
 */
#include "scenes/scene_kit.h"

#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scenes/art/game_art.h"

namespace mw {

// The position is relative to the parent and z is set to 0.
SceneObject& place(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
    SceneObject& obj = parent.createChild(std::move(name));
    obj.setLocalPosition({position.x, position.y, 0});
    obj.addComponent<UiRect>(size);
    return obj;
}

Image& addPicture(SceneObject& obj, SpriteRef sprite, Color color) {
    return obj.addComponent<Image>(std::move(sprite), color);
}

Text& addLabel(SceneObject& obj, std::string text, float fontSize, Color color, Text::Align align) {
    Text& t = obj.addComponent<Text>(std::move(text), fontSize, color);
    t.align = align;
    return t;
}

// The face fills the whole diameter and the icon 0.62 of it, so a button of 180 gets an icon of
// 111.6. The icon is no raycast target, which leaves the press to the face beneath it.
Button& roundButton(SceneObject& parent, std::string name, Vec2 position, float diameter, SpriteRef face,
                    SpriteRef icon, std::function<void()> onClick) {
    SceneObject& obj = place(parent, std::move(name), position, {diameter, diameter});
    addPicture(obj, std::move(face));
    SceneObject& glyph = place(obj, "icon", {0, 0}, {diameter * 0.62f, diameter * 0.62f});
    addPicture(glyph, std::move(icon)).raycastTarget = false;
    Button& b = obj.addComponent<Button>();
    // An empty function is left out, since calling an empty std::function throws; the caller can
    // add handlers later.
    if (onClick) b.onClick.push_back(std::move(onClick));
    return b;
}

Camera& skyCamera(Scene& scene) {
    SceneObject& cameraObj = scene.createObject("Main Camera");
    cameraObj.setLocalPosition({0, 0, -10});
    Camera& camera = cameraObj.addComponent<Camera>();
    camera.viewHeight = 10;
    camera.background = Color::rgb(0xb8ecfb);
    // On a screen taller (or wider) than the game's, the sky goes on beyond the view.
    camera.fillsBars = true;
    // As a child of the camera the sky moves with it. At 10.2 units high against a view of 10, it
    // reaches 0.1 past the top and the bottom.
    addPicture(place(cameraObj, "Sky", {0, 0}, {5.7f, 10.2f}), gameArt().skyGradient, Color::rgb(0x3f9be8));
    return camera;
}

// Both icons lie on the same spot, so "on" starts inactive to match a toggle that is off.
Toggle& roundToggle(SceneObject& parent, std::string name, Vec2 position, float diameter, SpriteRef face,
                    SpriteRef iconOff, SpriteRef iconOn) {
    SceneObject& obj = place(parent, std::move(name), position, {diameter, diameter});
    addPicture(obj, std::move(face));
    SceneObject& off = place(obj, "off", {0, 0}, {diameter * 0.62f, diameter * 0.62f});
    addPicture(off, std::move(iconOff)).raycastTarget = false;
    SceneObject& on = place(obj, "on", {0, 0}, {diameter * 0.62f, diameter * 0.62f});
    addPicture(on, std::move(iconOn)).raycastTarget = false;
    on.setActive(false);
    return obj.addComponent<Toggle>();
}

}  // namespace mw
