/*
 * Keeps a fixed set of jumpers in a rising column by moving those left behind to the top. currentY
 * is the next free height and cantSpecial counts the placements; each special comes due when that
 * count has grown by its random wait. Specials are checked before jumpers are recycled, so
 * placements made by recycling count from the next frame. The markers, prefabs and character must
 * be set before the first frame.
 */
#include "world/scene_controller.h"

#include <string>

#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "levels/level_table.h"
#include "platform/device/log.h"
#include "platform/device/random.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/input.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "world/difficult_controller.h"
#include "world/world_tags.h"

namespace mw {

void SceneController::onFirstFrame() {
    Random& r = random();
    // Drawn before any check runs: with the waits still at 0, every special would be due on the
    // first frame.
    ToWaitHOLEBAR = r.range(40, 70);
    ToWaitBOMB = r.range(50, 75);
    ToWaitMOVEMENT = r.range(30, 60);
    ToWaitCoin = r.range(15, 65);
    Log::info("WIDTH: " + std::to_string(input().screenWidth()) +
              ": Height:" + std::to_string(input().screenHeight()));
    if (objectCanvas && UICanvas) objectCanvas->size = UICanvas->size;
    CreateGame();
    win = false;
    firstTimeWin = !setting::firstimewin.read(settings());
}

void SceneController::CreateGame() {
    currentY = posInitial->worldPosition().y;
    for (int i = 0; i < totalJumpers; ++i) {
        SceneObject& copy = instantiate(*jumperPrefab, canvasParent ? &canvasParent->object() : nullptr);
        copy.setName("JUMPER (" + std::to_string(i) + ")");
        // The picture index relies on the integer range leaving out its upper bound; with no
        // pictures the prefab's own stays.
        if (auto* image = copy.getComponent<Image>(); image && !images.empty())
            image->sprite =
                images[static_cast<std::size_t>(random().range(0, static_cast<int>(images.size())))];
        // The first eight steps are shortened to 0.7, so with toAddY at 2 and a factor of 1 they
        // are 1.4 apart instead of 2.
        ChangePos(copy, i < 8);
        gamesObjects.push_back(&copy);
        lastObject = &copy;
    }
}

void SceneController::ChangePos(SceneObject& tempObject, bool firstones) {
    Vec2 target;
    // The hole bar hangs in the gap and leaves currentY alone, so it takes no place in the column.
    if (&tempObject == specialHoleBar) {
        // Under the next free place, half a base step below it, at the x of the last placement.
        target = {lastPosition.x, currentY - 0.5f * toAddY};
    } else {
        const float f = levelRow(gameLaunch(runtime()).values.Level).jump;
        // A jump value of exactly 1 keeps the plain step, while others stretch it: 2 gives 1.7, so
        // a toAddY of 2 becomes 3.4.
        const float a = f == 1.0f ? 1.0f : 1.0f + 0.35f * f;
        // Stopped before the move, or the sweep would pull the jumper back to its old height.
        if (difficult) difficult->StopMovement(tempObject);
        const float x = random().range(posLeft->worldPosition().x, posRight->worldPosition().x);
        target = {x, currentY};
        // Raised after use, so the first jumper stands at the starting height itself.
        currentY = currentY + a * (firstones ? 0.7f * toAddY : toAddY);
    }
    tempObject.setWorldPosition({target.x, target.y, 0});
    // Counts each placement, the hole bar's and the super jumper's included; the waits in
    // CheckSpecials are measured in this count.
    cantSpecial = cantSpecial + 1;
    const Vec3 placed = tempObject.worldPosition();
    lastPosition = {placed.x, placed.y};
}

void SceneController::ChangePositionsSpecial(SceneObject& temp) {
    ChangePos(temp, false);
    temp.setActive(true);
}

// Lays the same jumpers out again in list order with full steps, which also ends their sweeps; the
// placement count goes on.
void SceneController::ResetGame() {
    currentY = posInitial->worldPosition().y;
    for (SceneObject* jumper : gamesObjects) ChangePos(*jumper, false);
}

void SceneController::onFrame() {
    moonDrift();
    moonWin();
    skyColour();
    nightFall();
    CheckSpecials();
    recycleLeftBehind();
}

// A special with its last mark at 100 and a wait of 40 is due at 140. The mark is set before the
// placement, so a special's own placement counts toward its next wait.
void SceneController::CheckSpecials() {
    Random& r = random();
    if (cantSpecial - LastCoin >= ToWaitCoin) {
        LastCoin = cantSpecial;
        ToWaitCoin = r.range(20, 80);
        const float x = r.range(posLeft->worldPosition().x, posRight->worldPosition().x);
        // The coin floats 0.5 to 1.5 above the next free height and bypasses ChangePos, so it
        // neither counts nor uses up a place.
        const float y = currentY + r.range(0.5f, 1.5f);
        prefabCoin->setWorldPosition({x, y, 0});
        prefabCoin->setActive(true);
    }
    if (cantSpecial - LastHOLEBAR >= ToWaitHOLEBAR) {
        LastHOLEBAR = cantSpecial;
        ToWaitHOLEBAR = r.range(40, 100);
        specialHoleBar->setActive(true);
        // The same bar is used each time, so its halves are shown again and its explosions stopped
        // and hidden before it is placed.
        SceneObject* img1 = specialHoleBar->findChild(holebar_part::img1);
        SceneObject* img2 = specialHoleBar->findChild(holebar_part::img2);
        SceneObject* exp1 = specialHoleBar->findChild(holebar_part::exp1);
        SceneObject* exp2 = specialHoleBar->findChild(holebar_part::exp2);
        if (img1) img1->setActive(true);
        if (img2) img2->setActive(true);
        for (SceneObject* exp : {exp1, exp2}) {
            if (!exp) continue;
            if (auto* emitter = exp->getComponent<ParticleEmitter>()) emitter->stop();
            exp->setActive(false);
        }
        ChangePositionsSpecial(*specialHoleBar);
        Log::warning("HoleBar");
    }
    if (cantSpecial - LastBOMB >= ToWaitBOMB) {
        LastBOMB = cantSpecial;
        ToWaitBOMB = r.range(50, 75);
        ChangePositionsSpecial(*specialJumperPrefab);
        Log::warning("BOMB");
    }
    if (cantSpecial - LastMOVEMENT >= ToWaitMOVEMENT) {
        LastMOVEMENT = cantSpecial;
        ToWaitMOVEMENT = r.range(30, 60);
        // lastObject is the jumper most recently recycled, or the last one created; StartMovement
        // ignores it if it already moves.
        if (difficult && lastObject) difficult->StartMovement(*lastObject);
    }
}

void SceneController::recycleLeftBehind() {
    const float characterY = MainCharacter->worldPosition().y;
    for (SceneObject* jumper : gamesObjects) {
        // With the character at 20, a jumper at 13.9 is moved and one at 14 stays. Several moved
        // in one frame each get their own height, as currentY rises between them.
        if (jumper->worldPosition().y - characterY < -6) {
            lastObject = jumper;
            ChangePos(*jumper, false);
        }
    }
}

}  // namespace mw
