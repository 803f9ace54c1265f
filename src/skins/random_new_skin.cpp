/*
 * Runs the random skin draw, from enabling its button to the reveal. SkinRandom starts
 * AnimationRandom, which asks the store for a skin, sweeps the carousel, eases onto the result and
 * unlocks its item on screen. A second routine then hides the effects once they have ended. The
 * drawing_ flag spans the sweep and silences whyNot, which otherwise explains each frame why the
 * button is disabled.
 */
#include "skins/random_new_skin.h"

#include <string>

#include "game/game_launch.h"
#include "platform/audio/sound_source.h"
#include "platform/device/log.h"
#include "platform/device/random.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "skins/skin_controller.h"
#include "skins/zoom_effect_skins.h"

namespace mw {
void RandomNewSkin::onFirstFrame() {
    const SkinController& store = *gameLaunch(runtime()).live.skinController;
    if (store.moneyAndStuff.total_money < 50) return;
    // With 10 sprites the button opens for up to 8 owned skins; at 9 whyNot reports nothing left.
    // The casts keep the subtraction signed, so an empty sprite list gives -1 and not a huge
    // unsigned number.
    if (static_cast<int>(store.moneyAndStuff.skines.size()) <
            static_cast<int>(store.skinsSprites.size()) - 1 &&
        buttonRandom)
        buttonRandom->interactable = true;
}

void RandomNewSkin::onFrame() {
    if (coins)
        coins->text = std::to_string(gameLaunch(runtime()).live.skinController->moneyAndStuff.total_money);
    if (reason) reason->text = whyNot();
}

std::string RandomNewSkin::whyNot() const {
    if (drawing_ || !buttonRandom || buttonRandom->interactable) return "";
    const SkinController& store = *gameLaunch(runtime()).live.skinController;
    const bool es = gameLaunch(runtime()).values.idioma != Idiomas::en;
    // Tested before the other reasons, because after a draw the button stays disabled whatever the
    // coins and skins now allow.
    if (drawnThisVisit_) return es ? "Un sorteo por visita" : "One draw a visit";
    if (static_cast<int>(store.moneyAndStuff.skines.size()) >=
        static_cast<int>(store.skinsSprites.size()) - 1)
        return es ? "No queda nada por ganar" : "Nothing left to win";
    if (store.moneyAndStuff.total_money < 50) return es ? "Te faltan monedas" : "Not enough coins";
    return "";
}

void RandomNewSkin::SkinRandom() {
    // Set before the routine starts, because AnimationRandom clears the flag itself when it finds
    // no items or no selected item.
    drawing_ = true;
    drawnThisVisit_ = true;
    startRoutine(AnimationRandom());
    if (buttonRandom) buttonRandom->interactable = false;
}

Routine RandomNewSkin::AnimationRandom() {
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    SceneObject& items = content->object();
    if (items.childCount() == 0) {
        drawing_ = false;
        co_return;
    }
    const float x0 = items.child(0)->localPosition().x;
    const float xL = items.child(items.childCount() - 1)->localPosition().x;
    int loop = 0;
    const int totalLoops = random().range(2, 4);
    float temp = 0;
    // The result is fixed here, before anything moves; the sweeps only lead up to it. The number
    // is used as an index into the content's children, so their order must match the store's.
    const int k = store.RandomRange();
    SceneObject* selected = items.child(static_cast<std::size_t>(k));
    if (!selected) {
        drawing_ = false;
        co_return;
    }
    Transform& transformSelected = selected->transform();
    // Converts the item's position to a scroll fraction between the first and last items: with x0
    // 100, xL 1100 and the item at 600, it is 0.5.
    float posFinal = (transformSelected.localPosition().x - x0) / (xL - x0);
    if (posFinal > 1) posFinal = 1;
    Log::info(plainNumber(posFinal) + ":" + plainNumber(xL));

    // Sweeps from end to end, two or three times.
    while (loop < totalLoops) {
        // Each direction takes about two thirds of a second at 1.5 per second. The last step can
        // overshoot 0 or 1, hence the clamping.
        temp = 0;
        do {
            scrollbar->setHorizontalNormalizedPosition(clamp01(temp));
            temp += 1.5f * time().deltaTime();
            co_await waitEndOfFrame();
        } while (temp < 1);
        while (temp > 0) {
            scrollbar->setHorizontalNormalizedPosition(clamp01(temp));
            temp -= 1.5f * time().deltaTime();
            co_await waitEndOfFrame();
        }
        ++loop;
    }

    // Easing onto the drawn skin, ever more slowly.
    scrollbar->setHorizontalNormalizedPosition(0);
    temp = 0;
    Log::info(plainNumber(posFinal) + ":" + plainNumber(content->size.x));
    // The step shrinks with the distance left, so temp nears 1 without settling there, and the
    // loop ends at 0.99 after roughly 2.3 seconds. The exact position is set after the loop.
    while (temp < 0.99f) {
        const float p = scrollbar->horizontalNormalizedPosition();
        const float step = time().deltaTime() * (1 - p / posFinal);
        temp += 2 * step;
        scrollbar->setHorizontalNormalizedPosition(posFinal * clamp01(temp));
        co_await waitEndOfFrame();
    }

    // The reveal.
    drawing_ = false;
    scrollbar->setHorizontalNormalizedPosition(posFinal);
    if (auto* carousel = scrollbar->object().getComponent<ZoomEffectSkins>())
        if (carousel->audioSource) carousel->audioSource->playOneShot(carousel->win);
    if (animationWhite) {
        animationWhite->object().setActive(true);
        animationWhite->play();
    }
    ++reveals_;
    if (revealBurst) {
        revealBurst->object().setWorldPosition(transformSelected.worldPosition());
        revealBurst->play();
    }
    if (animatorEffectAnimation) {
        SceneObject& effect = animatorEffectAnimation->object();
        effect.setActive(true);
        // Copies the item's current scale, which the carousel changes, so the effect matches the
        // size shown.
        effect.transform().setLocalScale(transformSelected.localScale());
        effect.setWorldPosition(transformSelected.worldPosition());
        animatorEffectAnimation->play();
    }
    if (SceneObject* text = selected->findChild("Text")) text->setActive(true);
    if (SceneObject* ball = selected->findChild("Ball")) ball->setActive(false);
    if (SceneObject* image = selected->findChild("Image"))
        if (auto* button = image->getComponent<Button>()) button->interactable = true;
    // Runs separately, so the save below does not wait for the effects to end.
    startRoutine(WaitToFinishAnimations());
    store.SaveMoneyAndStuff();
}

Routine RandomNewSkin::WaitToFinishAnimations() {
    co_await waitRealSeconds(0.1f);
    // The animations are awaited in turn, so the second object is hidden no earlier than the
    // first, even if its clip is shorter.
    if (animationWhite) {
        while (animationWhite->isPlaying()) co_await waitEndOfFrame();
        animationWhite->object().setActive(false);
    }
    if (animatorEffectAnimation) {
        while (animatorEffectAnimation->isPlaying()) co_await waitEndOfFrame();
        animatorEffectAnimation->object().setActive(false);
    }
    Log::info("BOTH ARE DISABLED");
}

}  // namespace mw
