// The climbers of the game scene: the character and the ghost of the best run.
#include "character/main_character_controller.h"
#include "platform/audio/sound_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/draw_blend.h"
#include "platform/ui/image.h"
#include "replay/ghost.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/game_world.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds/game_sounds.h"
#include "world/world_tags.h"

namespace mw {

// The ghost of the best run, behind the character: a see-through copy and the star at its
// best height.
void buildGhost(SceneObject& world, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    // The holder sits at the origin with no offset, so positions given to the figure and the
    // marker match positions given directly under the world.
    SceneObject& ghostHolder = place(world, "Ghost", {0, 0}, {0, 0});
    Ghost& ghost = ghostHolder.addComponent<Ghost>();
    // Same size and starting height as the character in buildCharacter; change them together or
    // the two will not line up.
    SceneObject& ghostFigure = place(ghostHolder, "GhostFigure", {0, -3.45f * kUnit}, {192, 192});
    addPicture(ghostFigure, art.skins.front(), Color{0.85f, 0.95f, 1, 0.42f});
    SceneObject& ghostMarker = place(ghostHolder, "GhostMarker", {0, 0}, {86, 86});
    addPicture(ghostMarker, art.star, Color::rgb(0xFFC83D, 0.9f));
    ghost.figure = &ghostFigure;
    ghost.marker = &ghostMarker;
    parts.ghost = &ghost;
}

// The character, its smoke trail and its controller.
void buildCharacter(SceneObject& world, GameSceneParts& parts, WorldPieces& pieces) {
    const GameArt& art = gameArt();
    // The height repeats that of the initialPos marker, which the controller receives below.
    SceneObject& character = place(world, "MainCharacter", {0, -3.45f * kUnit}, {192, 192});
    character.setTag(tag::Player);
    Image& characterImage = addPicture(character, art.skins.front());
    Body& body = character.addComponent<Body>();
    body.mass = kMass;
    body.bullet = true;
    character.addComponent<DrawBlend>();
    Collider& characterCollider = character.addComponent<Collider>();
    characterCollider.shape = Collider::Shape::Circle;
    // A circle 156 across inside a 192 picture leaves 18 on each side, so the picture's edge can
    // overlap something before a contact counts.
    characterCollider.radius = 78;
    SoundSource& characterSound = character.addComponent<SoundSource>();
    // A child of the character, so the smoke source travels with it, slightly below its centre.
    SceneObject& trail = character.createChild("SmokeTrail");
    trail.setLocalPosition({0, -70, 0});
    ParticleEmitter& smoke = trail.addComponent<ParticleEmitter>();
    smoke.sprite = art.smokePuff;
    smoke.loop = false;
    smoke.burst = 0;
    // With no burst, all the smoke comes from this rate. At 60 a second and lives of up to 0.9 s,
    // about 54 puffs exist at once, within the limit of 64.
    smoke.rate = 60;
    smoke.duration = 2;
    smoke.lifeMin = 0.5f;
    smoke.lifeMax = 0.9f;
    smoke.speedMin = 0.2f;
    smoke.speedMax = 0.8f;
    smoke.direction = -90;
    smoke.spread = 50;
    smoke.sizeStart = 0.55f;
    smoke.sizeEnd = 1.1f;
    smoke.colorStart = Color{1, 0.93f, 0.8f, 1};
    // Fades to zero alpha, so a puff does not vanish abruptly when its life ends.
    smoke.colorEnd = Color{1, 1, 1, 0};
    smoke.maxParticles = 64;

    MainCharacterController& controller = character.addComponent<MainCharacterController>();
    const GameSounds& sounds = gameSoundEffects();
    controller.velSpeed = kSideSpeed;
    // The pointers are copied as they stand now, so the pool, world and game manager must already
    // be in parts.
    controller.pool = parts.pool;
    controller.clipJump = sounds.jump;
    controller.clipJunpStronger = sounds.jumpStronger;
    controller.clipCoin = sounds.coin;
    controller.clipTooManyCoins = sounds.tooManyCoins;
    controller.audioSource = &characterSound;
    controller.rigid2D = &body;
    controller.sceneController = parts.world;
    controller.gameManager = parts.gameManager;
    controller.starAnimator = pieces.starAnimator;
    // Dereferenced here, so buildMarkers has to run first; likewise buildCoinShine and
    // buildTemplates must have filled in the animator and the explosions.
    controller.initialPos = &pieces.initialPos->transform();
    controller.lowExplosion = pieces.lowExplosion;
    controller.bigExxplosion = pieces.bigExplosion;
    controller.SmokeTrail = &smoke;
    parts.character = &controller;
    // The ghost is linked only if buildGhost ran earlier; otherwise nothing here connects them
    // later.
    if (parts.ghost) parts.ghost->character = &controller;
    pieces.character = &character;
    pieces.characterImage = &characterImage;
    pieces.controller = &controller;
}

}  // namespace mw
