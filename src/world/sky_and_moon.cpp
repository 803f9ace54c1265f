// The staging of the climb: the sky steps through its colours as the score grows, night falls
// past a score, and at the moon's distance the moon comes out, rewarding the first arrival.
#include <string>

#include "character/main_character_controller.h"
#include "game/game_feel.h"
#include "game/game_manager.h"
#include "game/settings_keys.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/storage/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "skins/skin_controller.h"
#include "world/clouds_controller.h"
#include "world/scene_controller.h"
#include "world/world_tags.h"

namespace mw {

// Asked from the scene at each use; it can be null, so callers check it.
Camera* SceneController::camera() const {
    return scene().mainCamera();
}

void SceneController::moonDrift() {
    if (!win || !moonWinner || !camera()) return;
    const Vec3 moon = moonWinner->worldPosition();
    // The moon holds still while it is 40 or more above the character.
    if (moon.y - mainCharacterController->object().worldPosition().y >= 40) return;
    const float camY = camera()->object().worldPosition().y;
    dif = camY - lastyCam;
    // The moon follows only part of the camera's rise, so it sinks slowly in view. If the camera
    // rises 1 in a frame of 0.01 s, the target is 0.8 higher and the blend of 0.5 moves the moon
    // by 0.4.
    const Vec2 target{moon.x, moon.y + 0.8f * dif};
    const Vec2 p = lerp(Vec2{moon.x, moon.y}, target, time().deltaTime() * 50);
    moonWinner->setWorldPosition({p.x, p.y, 0});
    lastyCam = camY;
}

// Runs once per win: the flag set at the end bars it on later frames and lets moonDrift begin.
void SceneController::moonWin() {
    if (win || !moonWinner || static_cast<std::int64_t>(mainCharacterController->score) < distanceMoon)
        return;
    moonWinner->setWorldPosition({0, mainCharacterController->object().worldPosition().y + 10, 0});
    moonWinner->setActive(true);
    if (GameFeel* feel = gameLaunch(runtime()).live.gameFeel) feel->Moon();
    // Starts the drift from the camera's present height; otherwise the first difference would take
    // in a climb made before the moon appeared.
    if (camera()) lastyCam = camera()->object().worldPosition().y;
    // The reward is given on the first arrival only; the setting written here makes firstTimeWin
    // false at the next start as well.
    if (firstTimeWin) {
        firstTimeWin = false;
        setting::firstimewin.write(settings());
        SkinController& store = *gameLaunch(runtime()).live.skinController;
        store.moneyAndStuff.skines.add(kMoonSkin);
        store.SaveMoneyAndStuff();
        if (GameManager* gm = mainCharacterController->gameManager; gm && gm->carteles)
            gm->carteles->carteles.push_back(cartelMoon);
        // Counted after the moon skin is added, so that one is not among those left: 32 pictures
        // and 20 owned skins give 12.
        const int n =
            static_cast<int>(store.skinsSprites.size()) - static_cast<int>(store.moneyAndStuff.skines.size());
        if (SceneObject* left = moonWinner->findChild(moon_part::left)) {
            if (n <= 0) {
                left->setActive(false);
            } else if (auto* label = left->getComponent<Text>()) {
                label->text = std::to_string(n) + " skins left, you can do it!";
            }
        }
    } else {
        // Later arrivals show the moon without its child objects.
        for (std::size_t i = 0; i < moonWinner->childCount(); ++i) moonWinner->child(i)->setActive(false);
    }
    win = true;
}

void SceneController::skyColour() {
    // With three colours, transitions can begin at index 0 and 1 only, and each also needs a
    // height at its index.
    const auto index = static_cast<std::size_t>(lastColorInTheSky);
    // A transition needs a colour to blend to: past the last one no transition begins.
    if (lastColorInTheSky < 0 || index + 1 >= colorsOftheSky.size() || index >= heightOfTheSkys.size())
        return;
    if (!(mainCharacterController->score > heightOfTheSkys[index]) || transitioningSky) return;
    if (specialHoleBar) specialHoleBar->setActive(false);
    // The routine runs at once up to its first wait, which it always reaches because t starts at
    // 0. Its final reset of transitioningSky therefore cannot come before the flag is set below.
    toCOLORS = startRoutine(ToTheColorSelected());
    transitioningSky = true;
}

void SceneController::nightFall() {
    // Needs both a score above night and a character higher than 100; nightOk keeps the fall from
    // starting twice.
    if (!(night < static_cast<float>(mainCharacterController->score)) || nightOk) return;
    if (!(mainCharacterController->object().worldPosition().y > 100)) return;
    // Both routines write the camera's background each frame, so the colour change has to end
    // before the night begins.
    toCOLORS.stop();
    nightOk = true;
    startRoutine(ToTheNight());
}

Routine SceneController::ToTheColorSelected() {
    float t = 0;
    const float y0 = mainCharacterController->object().worldPosition().y;
    // Read before the index advances; skyColour has already checked that a next colour exists.
    const Color c1 = colorsOftheSky[static_cast<std::size_t>(lastColorInTheSky)];
    lastColorInTheSky = lastColorInTheSky + 1;
    const Color c2 = colorsOftheSky[static_cast<std::size_t>(lastColorInTheSky)];
    while (t < 1) {
        // Progress adds up on every frame in proportion to the height gained since the start:
        // staying 50 units up adds 0.05 a frame, about 20 frames in all. At the starting height it
        // stands still, and below it t goes down.
        t = t + (mainCharacterController->object().worldPosition().y - y0) / 1000;
        if (Camera* cam = camera()) cam->background = lerp(c1, c2, t);
        co_await waitEndOfFrame();
    }
    transitioningSky = false;
}

Routine SceneController::ToTheNight() {
    // The hole bar's halves take the asteroid picture before the fade begins, so bars met from
    // then on show it.
    if (specialHoleBar) {
        for (const char* half : holebar_part::halves)
            if (SceneObject* img = specialHoleBar->findChild(half))
                if (auto* image = img->getComponent<Image>()) image->sprite = asteroidsImage;
    }
    float t = 0;
    const float y0 = mainCharacterController->object().worldPosition().y;
    // Starts from the background as it is, since the colour change may have been stopped halfway.
    const Color c0 = camera() ? camera()->background : Color{};
    while (t < 1) {
        // The same climb-driven progress as in ToTheColorSelected, so the night deepens as the
        // character rises.
        t = t + (mainCharacterController->object().worldPosition().y - y0) / 1000;
        if (Camera* cam = camera()) cam->background = lerp(c0, colorNight, t);
        if (cloudsController) {
            setImageColor(cloudsController->cloud1, lerp(stars1, stars2, t));
            setImageColor(cloudsController->cloud2, lerp(stars1, stars2, t));
            // The drifting clouds fade to transparent while the two backdrop tiles blend between
            // the star colours.
            for (const Cloud& cloud : cloudsController->clouds)
                setImageColor(cloud.cloud, lerp(Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, t));
        }
        co_await waitEndOfFrame();
    }
}

}  // namespace mw
