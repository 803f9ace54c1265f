// The world of the game scene: the camera, the floor, the character, the jumper column, the
// specials and the explosions, under one world canvas scaled so 192 canvas units are 1 world unit.
#include <string>

#include "character/main_character_controller.h"
#include "character/objects_pool.h"
#include "game/game_manager.h"
#include "platform/audio/sound_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/camera.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/runtime.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "replay/ghost.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/sky_shade.h"
#include "scenes/sounds/game_sounds.h"
#include "screens/show_black_screen.h"
#include "world/camera_movement.h"
#include "world/clouds_controller.h"
#include "world/difficult_controller.h"
#include "world/scene_controller.h"
#include "world/world_tags.h"

namespace mw {
namespace {

constexpr float kUnit = 192;  // canvas units in a world unit
const Color kMoonGold = Color::rgb(0xffc83d);

// The feel of the climb. A jumper force of 30 over one step of kStep gives the body
// 30 * kStep / kMass = 8.6 units/s: a bounce of 8.6^2 / (2 * 8.5) = 4.3 units at the first level
// (the column's step is 2), and a tap from the floor 1.9 units. A pad bounces the character only
// while it rises slower than 0.2 x 30 = 6 units/s, that is in the top half of a bounce, so pads
// touched on the way up are not all lost. The physics engine moves a body at most 2 units a step:
// at 64 steps a second that is 128 units/s, above the strongest launch the game asks for, the
// power jump at the top levels (1.6 x 250 = 400, 114 units/s); at 50 steps a second it would be
// capped at 100. Mass and step keep the ratio of the first tuning (0.07 at 0.02 s), so every
// launch gives the speed it gave there.
constexpr float kStep = 1.0f / 64;
constexpr float kMass = 0.07f * kStep / 0.02f;
constexpr float kGravity = 8.5f;
constexpr float kSideSpeed = 3.5f;  // sideways speed at full steering: the screen is 5.6 units wide

Vec3 atWorld(float x, float y) {
    return {x * kUnit, y * kUnit, 0};
}

SceneObject& marker(SceneObject& parent, const char* name, float x, float y) {
    SceneObject& m = parent.createChild(name);
    m.setLocalPosition(atWorld(x, y));
    return m;
}

ParticleEmitter& burst(SceneObject& obj, SpriteRef sprite, int count, Color from, Color to, float speed,
                       float size) {
    ParticleEmitter& e = obj.addComponent<ParticleEmitter>();
    e.sprite = std::move(sprite);
    e.burst = count;
    e.duration = 0.1f;
    e.lifeMin = 0.35f;
    e.lifeMax = 0.7f;
    e.speedMin = speed * 0.4f;
    e.speedMax = speed;
    e.sizeStart = size;
    e.sizeEnd = size * 0.2f;
    e.colorStart = from;
    e.colorEnd = to;
    e.drag = 2.5f;
    e.maxParticles = count;
    return e;
}

}  // namespace

void buildGameWorld(Scene& scene, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    Runtime::current().physics().setGravity({0, -kGravity});
    Runtime::current().time().setFixedDeltaTime(kStep);

    // The camera, with the walls that keep the character on the screen.
    Camera& camera = skyCamera(scene);
    SceneObject& cameraObj = camera.object();
    parts.camera = &cameraObj;
    // The camera follows the stepped character: it is drawn blended with it, its drawn motion
    // easing in and out instead of changing speed at once on every bounce (its rule, never down,
    // stays the game's).
    DrawBlend& cameraBlend = cameraObj.addComponent<DrawBlend>();
    cameraBlend.easeSeconds = 0.1f;
    cameraBlend.easeReach = 0.3f;
    // The sky's veil follows the sky's colour as it changes with the score and the night.
    cameraObj.findChild("Sky")->addComponent<SkyShade>().camera = &camera;
    SceneObject& haze = place(cameraObj, "Haze", {0, 0}, {5.7f, 10.2f});
    addPicture(haze, art.backdropDay, Color::rgb(0xe8f7ff, 0.4f));
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& wall = cameraObj.createChild(side < 0 ? "WallLeft" : "WallRight");
        wall.setTag(tag::wall);
        wall.setLocalPosition({side * (2.8125f + 0.5f), 0, 10});
        Collider& c = wall.addComponent<Collider>();
        c.shape = Collider::Shape::Box;
        c.size = {1, 40};
        c.friction = 0;  // the character slides along them: steering into one never holds it up
    }

    // The world canvas: every play object lives under it.
    SceneObject& world = scene.createObject("WorldCanvas");
    world.transform().setLocalScale({1 / kUnit, 1 / kUnit});
    parts.worldCanvas = &world;
    UiRect& objectCanvas = world.addComponent<UiRect>(Vec2{1080, 1920});

    // The backdrop: two star-field tiles that leapfrog upward (clear by day, lit at night), and
    // ten clouds drifting over them.
    SceneObject& backdrop = world.createChild("Backdrop");
    backdrop.addComponent<FillsBars>();  // the stars and the clouds go on in the bars
    SceneObject& cloud1 = place(backdrop, "cloud1", {0, 0}, {1080, 1920});
    addPicture(cloud1, art.backdropNight, Color{1, 1, 1, 0});
    SceneObject& cloud2 = place(backdrop, "cloud2", {0, 1920}, {1080, 1920});
    addPicture(cloud2, art.backdropNight, Color{1, 1, 1, 0});
    SceneObject& cloudLayer = world.createChild("Clouds");
    cloudLayer.addComponent<FillsBars>();
    CloudsController& clouds = *parts.clouds;
    clouds.cloud1 = &cloud1;
    clouds.cloud2 = &cloud2;
    clouds.parent = &cloudLayer.transform();
    for (int i = 0; i < 3; ++i) {
        for (bool left : {true, false}) {
            const SpriteRef& picture = left ? art.cloudLeft[i] : art.cloudRight[i];
            SceneObject& t =
                scene.createTemplate(std::string(left ? "CloudLeft" : "CloudRight") + std::to_string(i));
            t.addComponent<UiRect>(Vec2{picture->naturalWidth(), picture->naturalHeight()});
            addPicture(t, picture, Color{1, 1, 1, 0.75f});
            (left ? clouds.clouds_prefab_left : clouds.clouds_prefab_right).push_back(&t);
        }
    }

    // The moon, made before the play objects so that it passes behind them: at the very moment
    // of the reward the character stays in sight. It comes out ten units above the climbing
    // character, in the middle of the screen, so beyond the top edge; its words stand far enough
    // under it to be in sight at once, between the heads-up display and the character's head,
    // and from there they only sink as the moon drifts down the screen.
    SceneObject& moon = place(world, "moonWinner", {0, 0}, {700, 700});
    addPicture(moon, art.moon);
    moon.addComponent<DrawBlend>();  // it drifts with the camera
    ShowBlackScreen& screen = *parts.blackScreen;
    screen.textTextMoon1 =
        &addLabel(place(moon, "text1", {0, -1440}, {1000, 100}), "Congratulations!", 84, kMoonGold);
    screen.textTextMoon2 = &addLabel(place(moon, "text2", {0, -1540}, {1000, 80}), "You are the best!", 62);
    screen.textTextMoon3 = &addLabel(place(moon, "text3", {0, -1625}, {1000, 80}), "Keep going!", 62);
    screen.textTextMoon4 = &addLabel(place(moon, moon_part::left, {0, -1710}, {1000, 80}),
                                     "{NUMBER} skins left, you can do it!", 52);
    moon.setActive(false);

    SceneObject& floor = place(world, "floor", {0, -4.62f * kUnit}, {1080, 260});
    floor.setTag(tag::floor);
    addPicture(floor, art.floor);
    // On a screen taller than the game's the ground goes on down to the screen's bottom edge, in
    // the colour of the floor's deepest soil.
    floor.addComponent<FillsBars>();
    addPicture(place(floor, "soil", {0, -130 - 960}, {1400, 1920}), art.white, Color::rgb(0x6b412c));
    Collider& floorCollider = floor.addComponent<Collider>();
    floorCollider.shape = Collider::Shape::Box;
    floorCollider.size = {1400, 200};
    floorCollider.offset = {0, -20};

    SceneObject& posInitial = marker(world, "posInitial", 0, -2.3f);
    SceneObject& posLeft = marker(world, "posLeft", -1.75f, 0);
    SceneObject& posRight = marker(world, "posRight", 1.75f, 0);
    SceneObject& initialPos = marker(world, "initialPos", 0, -3.45f);
    // The power jump starts below the camera's middle, so well within the fall limit of its highest point.
    SceneObject& posPowerJump = cameraObj.createChild("posPowerJump");
    posPowerJump.setLocalPosition({0, -2, 10});
    SceneObject& column = world.createChild("Jumpers");

    // Templates: the jumper and the two explosions.
    SceneObject& jumper = scene.createTemplate("JUMPER");
    jumper.setTag(tag::jumper);
    jumper.addComponent<UiRect>(Vec2{260, 80});
    addPicture(jumper, art.jumpers.front());
    Collider& jumperCollider = jumper.addComponent<Collider>();
    jumperCollider.shape = Collider::Shape::Box;
    jumperCollider.size = {250, 46};
    jumperCollider.offset = {0, 8};
    jumperCollider.isTrigger = true;

    SceneObject& low = scene.createTemplate("ExplosionLow");
    ParticleEmitter& lowExplosion =
        burst(low, art.spark, 18, Color::rgb(0xfffbe0), Color::rgb(0xff8fc8, 0), 5, 0.5f);
    SceneObject& big = scene.createTemplate("ExplosionBig");
    ParticleEmitter& bigExplosion =
        burst(big, art.spark, 40, Color::rgb(0xfff1b0), Color::rgb(0xff7a2f, 0), 10, 0.8f);

    // The specials: one coin, one hole bar and one super jumper, reused all run.
    SceneObject& coin = place(world, "Coin", {0, 0}, {110, 110});
    coin.setTag(tag::coin);
    addPicture(coin, art.coin);
    Collider& coinCollider = coin.addComponent<Collider>();
    coinCollider.shape = Collider::Shape::Circle;
    coinCollider.radius = 55;
    coinCollider.isTrigger = true;
    coin.setActive(false);

    SceneObject& holeBar = world.createChild("HoleBar");
    // One trigger across the whole bar, both halves of its picture: a pass slows the character
    // once, wherever it goes through.
    SceneObject& bar = holeBar.createChild(holebar_part::bar);
    bar.setTag(tag::holebar);
    Collider& barCollider = bar.addComponent<Collider>();
    barCollider.shape = Collider::Shape::Box;
    barCollider.size = {670, 40};
    barCollider.isTrigger = true;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        SceneObject& half = place(holeBar, holebar_part::halves[i], {side * 190, 0}, {300, 60});
        addPicture(half, i == 0 ? art.holeBarLeft : art.holeBarRight);
        SceneObject& exp = holeBar.createChild(holebar_part::bursts[i]);
        exp.setLocalPosition({side * 190, 0, 0});
        // The half breaks into pieces along its whole length, in its own slate and gold, that
        // fall away: not a dark puff at its middle, which a slow motion held as a dot in the air.
        ParticleEmitter& pieces =
            burst(exp, art.softDot, 24, Color::rgb(0x8a92c0), Color::rgb(0xffc83d, 0), 3, 0.3f);
        pieces.area = {1.5f, 0.2f};
        pieces.gravity = -12;
        pieces.drag = 1.2f;
        pieces.maxParticles = 24;
        exp.setActive(false);
    }
    holeBar.setActive(false);

    SceneObject& superJumper = place(world, "SuperJumper", {0, 0}, {260, 110});
    superJumper.setTag(tag::superjumper);
    addPicture(superJumper, art.superJumper);
    Collider& superCollider = superJumper.addComponent<Collider>();
    superCollider.shape = Collider::Shape::Box;
    superCollider.size = {250, 70};
    superCollider.isTrigger = true;
    superJumper.setActive(false);

    // The coin shine.
    SceneObject& star = place(world, "Star", {0, -40 * kUnit}, {200, 200});
    addPicture(star, art.spark, Color{1, 0.95f, 0.6f, 0});
    Animator& starAnimator = star.addComponent<Animator>();
    starAnimator.addClip("shine", AnimationClip{0.45f, {}, [](SceneObject& o, float t) {
                                                    const float k = t / 0.45f;
                                                    if (auto* img = o.getComponent<Image>())
                                                        img->color.a = 1 - k;
                                                    const float s = 0.6f + 1.2f * k;
                                                    o.transform().setLocalScale({s, s});
                                                    o.transform().setLocalRotation(90 * k);
                                                }});

    // The ghost of the best run, behind the character: a see-through copy and the star at its
    // best height.
    SceneObject& ghostHolder = place(world, "Ghost", {0, 0}, {0, 0});
    Ghost& ghost = ghostHolder.addComponent<Ghost>();
    SceneObject& ghostFigure = place(ghostHolder, "GhostFigure", {0, -3.45f * kUnit}, {192, 192});
    addPicture(ghostFigure, art.skins.front(), Color{0.85f, 0.95f, 1, 0.42f});
    SceneObject& ghostMarker = place(ghostHolder, "GhostMarker", {0, 0}, {86, 86});
    addPicture(ghostMarker, art.star, Color::rgb(0xFFC83D, 0.9f));
    ghost.figure = &ghostFigure;
    ghost.marker = &ghostMarker;
    parts.ghost = &ghost;

    // The character.
    SceneObject& character = place(world, "MainCharacter", {0, -3.45f * kUnit}, {192, 192});
    character.setTag(tag::Player);
    Image& characterImage = addPicture(character, art.skins.front());
    Body& body = character.addComponent<Body>();
    body.mass = kMass;
    body.bullet = true;
    character.addComponent<DrawBlend>();
    Collider& characterCollider = character.addComponent<Collider>();
    characterCollider.shape = Collider::Shape::Circle;
    characterCollider.radius = 78;
    SoundSource& characterSound = character.addComponent<SoundSource>();
    SceneObject& trail = character.createChild("SmokeTrail");
    trail.setLocalPosition({0, -70, 0});
    ParticleEmitter& smoke = trail.addComponent<ParticleEmitter>();
    smoke.sprite = art.smokePuff;
    smoke.loop = false;
    smoke.burst = 0;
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
    smoke.colorEnd = Color{1, 1, 1, 0};
    smoke.maxParticles = 64;

    MainCharacterController& controller = character.addComponent<MainCharacterController>();
    const GameSounds& sounds = gameSoundEffects();
    controller.velSpeed = kSideSpeed;
    controller.pool = parts.pool;
    controller.clipJump = sounds.jump;
    controller.clipJunpStronger = sounds.jumpStronger;
    controller.clipCoin = sounds.coin;
    controller.clipTooManyCoins = sounds.tooManyCoins;
    controller.audioSource = &characterSound;
    controller.rigid2D = &body;
    controller.sceneController = parts.world;
    controller.gameManager = parts.gameManager;
    controller.starAnimator = &starAnimator;
    controller.initialPos = &initialPos.transform();
    controller.lowExplosion = &lowExplosion;
    controller.bigExxplosion = &bigExplosion;
    controller.SmokeTrail = &smoke;
    parts.character = &controller;
    ghost.character = &controller;

    clouds.camera = &cameraObj.transform();
    clouds.mainCharacter = &character;

    CameraMovement& follow = cameraObj.addComponent<CameraMovement>();
    follow.MainCharacter = &character;
    parts.cameraMovement = &follow;

    SceneController& w = *parts.world;
    w.mainCharacterController = &controller;
    w.difficult = parts.difficult;
    w.cloudsController = parts.clouds;
    DifficultController& difficult = *parts.difficult;
    difficult.sceneController = parts.world;
    difficult.mainCamera = &camera;
    difficult.mainCharacter = &controller;
    // Left end to right end and back, easing at both ends, every two seconds.
    difficult.curveMovementJumper = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    w.posInitial = &posInitial.transform();
    w.posLeft = &posLeft.transform();
    w.posRight = &posRight.transform();
    w.canvasParent = &column.transform();
    w.prefabCoin = &coin;
    w.jumperPrefab = &jumper;
    w.specialJumperPrefab = &superJumper;
    w.specialHoleBar = &holeBar;
    w.MainCharacter = &character.transform();
    w.objectCanvas = &objectCanvas;
    w.images = art.jumpers;

    // The sky's colours by score, nightfall, and the moon.
    w.colorsOftheSky = {Color::rgb(0xb8ecfb), Color::rgb(0xc9e9ff), Color::rgb(0xffe0b0),
                        Color::rgb(0xffb8a8), Color::rgb(0xb9a6e8)};
    w.heightOfTheSkys = {150, 400, 800, 1500, 2000000000};
    w.night = 2500;
    w.colorNight = Color::rgb(0x14123a);
    w.stars1 = Color{1, 1, 1, 0};
    w.stars2 = Color{1, 1, 1, 1};
    w.asteroidsImage = art.asteroidLeft;
    w.moonWinner = &moon;
    w.totalJumpers = 12;

    GameManager& gm = *parts.gameManager;
    gm.cameraMovement = &follow;
    gm.sceneController = parts.world;
    gm.mainCharacter = &controller;
    gm.mainCharacterImage = &characterImage;
    gm.posPowerJump = &posPowerJump.transform();
    gm.floor = &floor;
    gm.explosion = sounds.explosion;
}

}  // namespace mw
