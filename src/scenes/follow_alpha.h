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

}  // namespace mw
