// The level-up announcement, with its burst of sparks.
#include "game/game_feel.h"
#include "game/game_manager.h"
#include "language_and_tutorial/localized_label.h"
#include "language_and_tutorial/show_black_screen.h"
#include "levels/improvements_system.h"
#include "platform/audio/sound_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {

// Builds the hidden card and hands its pieces to the objects that use them. The gameManager,
// blackScreen, feel and levels of parts must already be set, since they are dereferenced here, and
// carteles must hold its final value before it is passed on.
void buildLevelUpCard(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // The level-up announcement.
    SceneObject& levelUp = place(canvas, "cartelLevel", {540, 1300}, {520, 440});  // above the character
    // Scale zero, with the card, picture and caption at alpha 0, keeps the announcement out of
    // sight until it is animated.
    levelUp.transform().setLocalScale({0, 0});
    // Wide enough that the longest caption keeps clear of the card's border.
    addPicture(place(levelUp, "card", {0, -25}, {520, 440}), art.panel, Color{1, 1, 1, 0}).raycastTarget =
        false;
    // The first sign only fills the picture at the start; parts.levels receives the Image below as
    // cartelAnimated. The list of signs must not be empty, because front() needs an element.
    Image& picture = addPicture(place(levelUp, "cartelAnimated", {0, 55}, {220, 220}), art.signs.front(),
                                Color{1, 1, 1, 0});
    Text& levelUpText = addLabel(place(levelUp, "caption", {0, -150}, {420, 90}), "Level Up!", 84, kGold);
    parts.blackScreen->textLvlUp = &levelUpText;
    // Only the alpha is cleared, so the caption keeps its gold for when it is faded in.
    levelUpText.color.a = 0;
    // Its burst of gold sparks, the level up's fanfare on the screen.
    SceneObject& levelBurst = place(levelUp, "burst", {0, 55}, {0, 0});
    ParticleEmitter& sparks = levelBurst.addComponent<ParticleEmitter>();
    sparks.sprite = art.spark;
    sparks.burst = 36;
    sparks.duration = 0.1f;
    sparks.lifeMin = 0.5f;
    sparks.lifeMax = 0.9f;
    sparks.speedMin = 300;
    sparks.speedMax = 700;
    sparks.sizeStart = 100;
    sparks.sizeEnd = 20;
    sparks.colorStart = Color::rgb(0xffd23d);
    sparks.colorEnd = Color::rgb(0xffc83d, 0);
    sparks.drag = 2.5f;
    // Equal to burst above, leaving room for one whole burst; change the two together.
    sparks.maxParticles = 36;
    parts.feel->levelUpBurst = &sparks;
    // The animator sits on the root of the card, the object whose scale starts at zero, and not on
    // one of its children.
    Animator& levelAnimator = levelUp.addComponent<Animator>();
    levelAnimator.addClip("animation", popInHoldFade(1.4f));
    parts.levels->cartelLevel = &levelAnimator;
    parts.levels->cartelAnimated = &picture;
    parts.levels->gameManager = &gm;
    parts.levels->carteles = parts.carteles;
    parts.levels->LevelClip = gameSoundEffects().levelUp;
    // The sound source goes on the object that owns parts.levels, not on the card.
    parts.levels->object().addComponent<SoundSource>();
}

}  // namespace mw
