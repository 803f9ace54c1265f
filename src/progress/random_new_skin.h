#pragma once
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace mw {

class ScrollView;
class UiRect;
class ClipPlayer;
class Button;
class Text;

// The random skin draw of the skin screen: 50 coins buy a skin not owned yet, revealed after the
// carousel sweeps back and forth and eases onto it.
class RandomNewSkin : public Component {
public:
    ScrollView* scrollbar = nullptr;
    UiRect* content = nullptr;
    ClipPlayer* animatorEffectAnimation = nullptr;
    ClipPlayer* animationWhite = nullptr;
    Button* buttonRandom = nullptr;
    Text* coins = nullptr;

    void onFirstFrame() override;
    void onFrame() override;

    void SkinRandom();
    Routine AnimationRandom();
    Routine WaitToFinishAnimations();
};

}  // namespace mw
