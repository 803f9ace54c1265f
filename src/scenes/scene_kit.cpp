#include "scenes/scene_kit.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace mw {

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

Button& roundButton(SceneObject& parent, std::string name, Vec2 position, float diameter, SpriteRef face,
                    SpriteRef icon, std::function<void()> onClick) {
    SceneObject& obj = place(parent, std::move(name), position, {diameter, diameter});
    addPicture(obj, std::move(face));
    SceneObject& glyph = place(obj, "icon", {0, 0}, {diameter * 0.62f, diameter * 0.62f});
    addPicture(glyph, std::move(icon)).raycastTarget = false;
    Button& b = obj.addComponent<Button>();
    if (onClick) b.onClick.push_back(std::move(onClick));
    return b;
}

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
