#pragma once
#include "platform/scene/component.h"

namespace mw {

class Text;
class ZoomEffectSkins;
class RandomNewSkin;

// Under the skin carousel: whether the skin in the middle is the one the character wears, one
// the player owns, or one still locked, in the player's language.
class CentredSkinStatus : public Component {
public:
    ZoomEffectSkins* carousel = nullptr;
    Text* status = nullptr;
    const RandomNewSkin* draw = nullptr;  // while it runs the status says so

    void onFrame() override;

    enum class State { Worn, Owned, Locked, Drawing };
    // The skin nearest the middle (the largest item), or -1 when there is none.
    static int centredSkin(const ZoomEffectSkins& carousel);

private:
    int shownSkin_ = -2;
    State shownState_ = State::Locked;
    int shownLanguage_ = -1;
};

}  // namespace mw
