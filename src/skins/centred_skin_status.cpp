/*
 * Keeps the line under the skin carousel in step with the centred skin. Each frame it finds the
 * largest item, works out its state from the running draw and the skin store, and rewrites the
 * text when the skin, state or language has changed.
 */
#include "skins/centred_skin_status.h"

#include "game/game_launch.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "skins/random_new_skin.h"
#include "skins/skin_controller.h"
#include "skins/zoom_effect_skins.h"

namespace mw {
namespace {

struct Words {
    const char* en;
    const char* es;
};
constexpr Words kWorn{"You are wearing it", "Lo llevas puesto"};
constexpr Words kOwned{"Yours: tap it to wear it", "Tuyo: tócalo para usarlo"};
constexpr Words kLocked{"Locked", "Bloqueado"};
constexpr Words kDrawing{"Drawing a skin...", "Sorteando un avatar..."};

}  // namespace

int CentredSkinStatus::centredSkin(const ZoomEffectSkins& carousel) {
    // Starting from 0 with a strict comparison, the first of equally large items wins, and items
    // with a scale of zero or less are passed over.
    int best = -1;
    float largest = 0;
    for (std::size_t i = 0; i < carousel.objectsScroll.size(); ++i) {
        const float s = carousel.objectsScroll[i]->localScale().x;
        if (s > largest) {
            largest = s;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void CentredSkinStatus::onFrame() {
    if (!carousel || !status || !gameLaunch(runtime()).live.skinController) return;
    const SkinController& store = *gameLaunch(runtime()).live.skinController;
    const int skin = centredSkin(*carousel);
    // The order decides: a running draw hides the state of the skins sweeping past, and a worn
    // skin reads as worn even if it is also owned.
    const State state = draw && draw->drawing()                     ? State::Drawing
                        : skin == store.SkinSelected                ? State::Worn
                        : store.moneyAndStuff.skines.contains(skin) ? State::Owned
                                                                    : State::Locked;
    // The skin screen reads every language but English as Spanish, as its caption does.
    const int language = gameLaunch(runtime()).values.idioma == Idiomas::en ? 0 : 1;
    // The initial shownSkin_ of -2 matches no result of centredSkin, so the first complete frame
    // writes the text.
    if (skin == shownSkin_ && state == shownState_ && language == shownLanguage_) return;
    shownSkin_ = skin;
    shownState_ = state;
    shownLanguage_ = language;
    const Words& words = state == State::Drawing ? kDrawing
                         : state == State::Worn  ? kWorn
                         : state == State::Owned ? kOwned
                                                 : kLocked;
    status->text = skin < 0 ? "" : language == 0 ? words.en : words.es;
}

}  // namespace mw
