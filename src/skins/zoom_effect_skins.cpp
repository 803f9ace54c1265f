/*
 * Runs the skin carousel from the world positions of its items and the shared progress store. The
 * first frame collects the children of content into objectsScroll and opens the buttons of the
 * owned skins. Each later step sizes the collected items by their distance from the world origin
 * and plays a tick when one grows large. A selection goes both to the store, for this launch, and
 * to the settings, from which the store reads it when it is created.
 */
#include "skins/zoom_effect_skins.h"

#include <charconv>
#include <cmath>
#include <string>

#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scene_change/transition_and_change.h"
#include "skins/skin_controller.h"

namespace mw {
namespace {

// The mark is hidden by a colour of zero alpha, not by deactivating it. An item without a "check"
// child or without an image on it is left alone.
void setCheck(Transform& item, Color color) {
    if (SceneObject* check = item.object().findChild("check"))
        if (auto* image = check->getComponent<Image>()) image->color = color;
}

}  // namespace

// The distance is clamped to 0..1 and turned round: 0 gives 2, 0.25 gives 1.7, and 1 or more gives
// 0.8.
float ZoomEffectSkins::scaleAt(float distance) {
    return lerp(0.8f, 2.0f, std::abs(clamp01(distance) - 1));
}

void ZoomEffectSkins::onFirstFrame() {
    // The store must already have claimed its place in the launch state, as the pointer is used
    // without a check.
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    audioSource = object().getComponent<SoundSource>();
    if (audioSource) audioSource->mute = store.audioOffFX;
    if (content) {
        SceneObject& c = content->object();
        for (std::size_t i = 0; i < c.childCount(); ++i) {
            Transform& item = c.child(i)->transform();
            objectsScroll.push_back(&item);
            // Here the child's index stands for the skin number, while SelectSkin reads the number
            // from the item's name, so order and names must agree.
            if (static_cast<int>(i) == store.SkinSelected) setCheck(item, {1, 1, 1, 1});
        }
    }
    for (std::size_t k = 0; k < AllButtons.size(); ++k) {
        // The index in AllButtons is the skin number too; buttons of skins not owned keep the
        // state the scene gave them.
        if (!store.moneyAndStuff.skines.contains(static_cast<int>(k))) continue;
        SceneObject& item = *AllButtons[k];
        if (SceneObject* ball = item.findChild("Ball")) ball->setActive(false);
        if (SceneObject* image = item.findChild("Image"))
            if (auto* button = image->getComponent<Button>()) button->interactable = true;
        if (SceneObject* text = item.findChild("Text")) text->setActive(true);
    }
}

void ZoomEffectSkins::onFrame() {
    ticks = 0;
    for (Transform* item : objectsScroll) {
        const Vec3 p = item->worldPosition();
        const float s = scaleAt(std::sqrt(p.x * p.x + p.y * p.y));
        item->setLocalScale({s, s});
        // Counts the small items: the scale falls to 1.5 at a distance of about 0.42, so nearer
        // items are left out.
        if (s <= 1.5f) ++ticks;
    }
    const int items = static_cast<int>(objectsScroll.size());
    // ticksbool allows one tick per arrival. With 32 items, a count of 31 plays the clip once and
    // then stays silent, until all 32 are small again and the flag is cleared.
    if (ticks < items && !ticksbool) {
        ticksbool = true;
        if (audioSource) audioSource->playOneShot(clipTick);
    } else if (ticks == items) {
        ticksbool = false;
    }
}

void ZoomEffectSkins::SelectSkin(Transform& item) {
    const std::string& name = item.object().name();
    int n = 0;
    // Parsing stops at the first character that is not part of the number, so "7b" gives 7 with
    // end short of the name's end; comparing end refuses it.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // Items are named by their skin number; any other name selects nothing.
    if (ec != std::errc() || end != name.data() + name.size()) return;
    gameLaunch(runtime()).live.skinController->SkinSelected = n;
    // Clearing all the marks first removes the old one without having to remember which item held
    // it.
    for (Transform* other : objectsScroll) setCheck(*other, {0, 0, 0, 0});
    setCheck(item, {1, 1, 1, 1});
    setting::SkinSelected.write(settings(), n);
}

void ZoomEffectSkins::ByeBye() {
    if (!transitionAndChange || transitionAndChange->isTransitioning) return;
    // Raised before the slide starts, so a second tap during the transition returns at the check
    // above.
    transitionAndChange->isTransitioning = true;
    transitionAndChange->PlaySlider(transitionAndChange->posRight, {0, 0}, 0);
}

}  // namespace mw
