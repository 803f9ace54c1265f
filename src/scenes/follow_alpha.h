#pragma once
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mw {

// Keeps a label or picture as see-through as another image: the title and the start prompt
// fade with the logo.
class FollowAlpha : public Component {
public:
    const Image* source = nullptr;
    const Text* sourceText = nullptr;  // or a label's
    float scale = 1;
    void onFrame() override {
        if (!source && !sourceText) return;
        const float a = (source ? source->color.a : sourceText->color.a) * scale;
        if (auto* t = object().getComponent<Text>()) {
            t->color.a = a;
            t->outlineColor.a = a * 0.85f;
        }
        if (auto* i = object().getComponent<Image>()) i->color.a = a;
    }
};

// Shows its target while the source is shown: a piece that goes with a screen without being on it.
class FollowActive : public Component {
public:
    const SceneObject* source = nullptr;
    SceneObject* target = nullptr;
    void onFrame() override {
        if (source && target && target->activeSelf() != source->activeSelf())
            target->setActive(source->activeSelf());
    }
};

}  // namespace mw
