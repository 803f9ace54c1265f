#pragma once
#include <functional>

#include "platform/scene/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace mw::test {

// A loaded scene with one overlay canvas, on a 540 x 960 screen (half the canvas size, so the
// pixel-to-canvas mapping is exercised), and a pointer driven in canvas units.
class UiFixture {
public:
    static constexpr float kFrame = 1 / 60.f;

    void load(std::function<void(Scene&, SceneObject& canvas)> build) {
        build_ = std::move(build);
        rt.registerScene(0, [this](Scene& s) {
            SceneObject& canvas = s.createObject("Canvas");
            canvas.addComponent<OverlayCanvas>();
            build_(s, canvas);
        });
        rt.loadSceneNow(0);
        rt.input().setScreenSize(540, 960);
        rt.step(kFrame);
    }

    static Vec2 pixels(Vec2 canvas) { return {canvas.x * 540 / 1080, canvas.y * 960 / 1920}; }
    void down(Vec2 canvas) {
        rt.input().pointerDown(pixels(canvas));
        rt.step(kFrame);
    }
    void move(Vec2 canvas) {
        rt.input().pointerMove(pixels(canvas));
        rt.step(kFrame);
    }
    void up(Vec2 canvas) {
        rt.input().pointerUp(pixels(canvas));
        rt.step(kFrame);
    }
    void tap(Vec2 canvas) {
        down(canvas);
        up(canvas);
    }

    // A button with a picture, counting its clicks.
    static Button& addButton(SceneObject& parent, const char* name, Vec2 at, Vec2 size, int* clicks) {
        SceneObject& o = parent.createChild(name);
        o.setLocalPosition({at.x, at.y, 0});
        o.addComponent<UiRect>(size);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.onClick.push_back([clicks] { ++*clicks; });
        return b;
    }

    Runtime rt;

private:
    std::function<void(Scene&, SceneObject&)> build_;
};

}  // namespace mw::test
