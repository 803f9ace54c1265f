// The intro: the logo fade at the first tap, the prompt fade at the first launch, and the
// steering arrows of the tutorial screen.
#include <algorithm>

#include "game/game_manager.h"
#include "language_and_tutorial/show_black_screen.h"
#include "levels/carteles.h"
#include "levels/level_table.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "skins/skin_controller.h"

namespace mw {

void GameManager::HideLogoIntro() {
    startRoutine(HideLogo());
}
void GameManager::HideTutorial() {
    // An earlier fade still running would write the same colour each frame alongside the new one.
    promptFade_.stop();
    promptFade_ = startRoutine(HideAllUiTutorials());
}
void GameManager::Show_Arrows() {
    // This opens the tutorial screen through blackScreen; it doesn't start the SHOW_ARROWS fade.
    if (blackScreen) blackScreen->MostrarTutorial();
}
bool GameManager::tutorialScreenUp() const {
    return blackScreen && blackScreen->Tutorial_Object && blackScreen->Tutorial_Object->activeSelf();
}
void GameManager::ShowTapPrompt() {
    // The fade has to stop first, or its next step would start clearing the prompt again.
    promptFade_.stop();
    if (upText) upText->color = {1, 1, 1, 1};
}
void GameManager::Hide_Arrows() {
    startRoutine(HIDE_ARROWS());
}

Routine GameManager::HideLogo() {
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    if (store.audioMusic) store.audioMusic->volume = 0.2f;
    if (buttonSkins) buttonSkins->setActive(false);
    if (buttonCoinx10) buttonCoinx10->setActive(false);
    if (nextImprove && carteles)
        if (auto* img = nextImprove->getComponent<Image>())
            img->sprite = carteles->levelSign(gameLaunch(runtime()).values.Level).sprite;
    if (nextImprove) nextImprove->setActive(true);
    if (textNext) textNext->setActive(true);
    if (buttonIdioma) buttonIdioma->setActive(false);
    if (buttonAyuda) buttonAyuda->setActive(false);
    float i = 0;
    const Color target{0, 0, 0, 0};
    // The call to jump shows only once a tap can launch: while the title fades a tap does nothing,
    // so nothing may invite one.
    if (upText) upText->color = Color{1, 1, 1, 0};
    while (i < 1) {
        i += time().deltaTime();
        if (Logo) Logo->color = lerp(Logo->color, target, i);
        co_await waitEndOfFrame();
    }
    finishHide = true;
    promptFade_.stop();
    promptFade_ = startRoutine(FadeInTapPrompt());
}

// A tap that launches, or the tutorial's prompt, stops it (both take the prompt's fade over).
Routine GameManager::FadeInTapPrompt() {
    for (float k = 0; k < 1 && upText;) {
        k = std::min(1.0f, k + time().deltaTime() / 0.2f);
        upText->color = Color{1, 1, 1, k};
        co_await waitEndOfFrame();
    }
}

Routine GameManager::HideAllUiTutorials() {
    float i = 0;
    const Color target{1, 1, 1, 0};
    while (i < 1) {
        i += time().deltaTime();
        // Starting from the current colour lets the fade begin without a jump, whatever alpha the
        // prompt has.
        if (upText) upText->color = lerp(upText->color, target, i);
        co_await waitEndOfFrame();
    }
}

Routine GameManager::HIDE_ARROWS() {
    float i = 0;
    do {
        i += time().deltaTime();
        for (Image* arrow : RIGHT_LEFT) arrow->color = lerp(Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, i);
        co_await waitEndOfFrame();
    } while (i < 1);
}

Routine GameManager::SHOW_ARROWS() {
    float i = 0;
    while (i < 1) {
        // Ten times the frame time makes this fade last about a tenth of a second, against one
        // second in HIDE_ARROWS.
        i += 10 * time().deltaTime();
        for (Image* arrow : RIGHT_LEFT) arrow->color = lerp(Color{1, 1, 1, 0}, Color{1, 1, 1, 1}, i);
        co_await waitEndOfFrame();
    }
}

}  // namespace mw
