// The pieces of the game scene's interface share these: its colours, its animations and the
// shade behind a panel.
#include "scenes/interface_kit.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/same_bits_math.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/game_art.h"
#include "scenes/scene_kit.h"

namespace mw {

// Three stretches: 0.35 s to pop in, the hold, 0.4 s to fade; a hold of 1 gives a clip of 1.75 s.
// The scale goes on the object itself, the fade on its direct children only, so an image on the
// object or a deeper grandchild would not fade.
AnimationClip popInHoldFade(float hold) {
    const float total = 0.35f + hold + 0.4f;
    // The hold is captured by value, because the clip runs long after this call has returned.
    return AnimationClip{total, {}, [hold](SceneObject& o, float t) {
                             float s = 1, a = 1;
                             if (t < 0.35f) {
                                 const float k = t / 0.35f;
                                 // Grows from 0 to 1.15 in the first 70% of the pop, then settles
                                 // to 1: at k = 0.85 the scale is 1.075.
                                 s = k < 0.7f ? 1.15f * (k / 0.7f) : 1.15f - 0.15f * ((k - 0.7f) / 0.3f);
                             } else if (t > 0.35f + hold) {
                                 a = 1 - (t - 0.35f - hold) / 0.4f;
                                 if (a < 0) a = 0;
                             }
                             o.transform().setLocalScale({s, s});
                             for (std::size_t i = 0; i < o.childCount(); ++i) {
                                 SceneObject* c = o.child(i);
                                 if (auto* img = c->getComponent<Image>()) img->color.a = a;
                                 if (auto* txt = c->getComponent<Text>()) {
                                     txt->color.a = a;
                                     txt->outlineColor.a = 0.85f * a;
                                 }
                             }
                         }};
}

// Only Text children fade; any other child would rise at full strength.
AnimationClip riseAndFade(float hold) {
    const float total = 0.15f + hold + 0.45f;
    return AnimationClip{total, {}, [hold](SceneObject& o, float t) {
                             float a = 1;
                             if (t < 0.15f) a = t / 0.15f;
                             // With a hold of 1 the fade starts at 1.15 s and is half done at
                             // 1.375 s.
                             if (t > 0.15f + hold) a = std::max(0.0f, 1 - (t - 0.15f - hold) / 0.45f);
                             // The clip's last moment is forced to zero, so rounding cannot leave
                             // a faint text behind.
                             if (t >= 0.6f + hold) a = 0;
                             for (std::size_t i = 0; i < o.childCount(); ++i) {
                                 SceneObject* c = o.child(i);
                                 // This replaces the child's whole position, so a child placed
                                 // away from {0, 0} would lose its offset. The rise is 60 units a
                                 // second: 96 over a clip with a hold of 1.
                                 c->setLocalPosition({0, 60 * t, 0});
                                 if (auto* txt = c->getComponent<Text>()) {
                                     txt->color.a = a;
                                     txt->outlineColor.a = 0.85f * a;
                                 }
                             }
                         }};
}

AnimationClip pulse() {
    return AnimationClip{1.2f, {}, [](SceneObject& o, float t) {
                             // One full sine wave per clip: 1.06 at 0.3 s, 0.94 at 0.9 s, and 1 at
                             // both ends, so a loop has no jump.
                             const float s = 1 + 0.06f * sameBitsSin(t / 1.2f * 6.2831853f);
                             o.transform().setLocalScale({s, s});
                         }};
}

AnimationClip spin() {
    // A whole turn each second, ending where it began, so it can loop.
    return AnimationClip{1.0f, {}, [](SceneObject& o, float t) { o.transform().setLocalRotation(-360 * t); }};
}

SceneObject& dimmer(SceneObject& parent, const char* name, bool modal) {
    // Three screens wide and high about the centre, from -1080 to 2160 across, to reach past the
    // game's own edges.
    SceneObject& d = place(parent, name, {540, 960}, {3 * 1080, 3 * 1920});
    addPicture(d, gameArt().white, kDim).raycastTarget = modal;
    d.addComponent<FillsBars>();
    return d;
}

}  // namespace mw
