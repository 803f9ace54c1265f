#pragma once
#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace mw {

class ScrollView;
class UiRect;
class ClipPlayer;
class Button;
class Text;
class ParticleEmitter;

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
    Text* reason = nullptr;                  // why the draw cannot be pressed, when it cannot
    ParticleEmitter* revealBurst = nullptr;  // bursts from the drawn skin as it is revealed

    void onFirstFrame() override;
    void onFrame() override;

    void SkinRandom();
    Routine AnimationRandom();
    Routine WaitToFinishAnimations();

    // The carousel is sweeping toward the drawn skin.
    bool drawing() const { return drawing_; }
    int reveals() const { return reveals_; }
    // Why the draw cannot be pressed now ("" when it can, or while it runs), in the language.
    std::string whyNot() const;

private:
    bool drawing_ = false;
    bool drawnThisVisit_ = false;
    int reveals_ = 0;
};

}  // namespace mw
