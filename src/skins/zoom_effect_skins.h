#pragma once
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace mw {

class SceneObject;
class Transform;
class SoundSource;
class TransitionAndChange;

// The skin carousel of the skin screen: unlocks the owned skins, marks the selected one, grows
// the item nearest the centre, ticks as an item reaches it, selects an owned skin on a tap and
// leads back to the game.
class ZoomEffectSkins : public Component {
public:
    std::vector<Transform*> objectsScroll;
    Transform* content = nullptr;
    TransitionAndChange* transitionAndChange = nullptr;
    std::vector<SceneObject*> AllButtons;
    SoundClipRef clipTick;
    SoundClipRef win;
    SoundSource* audioSource = nullptr;
    int ticks = 0;
    bool ticksbool = false;

    void onFirstFrame() override;
    void onFrame() override;

    void SelectSkin(Transform& item);
    void ByeBye();

    // The zoom of an item at distance d from the centre: 2 there, 0.8 from one unit on.
    static float scaleAt(float distance);
};

}  // namespace mw
