// The play objects of the game scene: the floor, the markers where things start, the jumper
// column's templates, the specials and the coin shine.
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/game_world.h"
#include "scenes/scene_kit.h"
#include "world/world_tags.h"

namespace mw {
namespace {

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

// One coin, reused all run.
SceneObject& buildCoin(SceneObject& world) {
    const GameArt& art = gameArt();
    SceneObject& coin = place(world, "Coin", {0, 0}, {110, 110});
    coin.setTag(tag::coin);
    addPicture(coin, art.coin);
    Collider& coinCollider = coin.addComponent<Collider>();
    coinCollider.shape = Collider::Shape::Circle;
    coinCollider.radius = 55;
    coinCollider.isTrigger = true;
    coin.setActive(false);
    return coin;
}

// The bar with a hole, in two halves that break apart.
SceneObject& buildHoleBar(SceneObject& world) {
    const GameArt& art = gameArt();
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
    return holeBar;
}

// One super jumper, reused all run.
SceneObject& buildSuperJumper(SceneObject& world) {
    const GameArt& art = gameArt();
    SceneObject& superJumper = place(world, "SuperJumper", {0, 0}, {260, 110});
    superJumper.setTag(tag::superjumper);
    addPicture(superJumper, art.superJumper);
    Collider& superCollider = superJumper.addComponent<Collider>();
    superCollider.shape = Collider::Shape::Box;
    superCollider.size = {250, 70};
    superCollider.isTrigger = true;
    superJumper.setActive(false);
    return superJumper;
}

}  // namespace

void buildFloor(SceneObject& world, WorldPieces& pieces) {
    const GameArt& art = gameArt();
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
    pieces.floor = &floor;
}

void buildMarkers(SceneObject& world, WorldPieces& pieces) {
    pieces.posInitial = &marker(world, "posInitial", 0, -2.3f);
    pieces.posLeft = &marker(world, "posLeft", -1.75f, 0);
    pieces.posRight = &marker(world, "posRight", 1.75f, 0);
    pieces.initialPos = &marker(world, "initialPos", 0, -3.45f);
    // The power jump starts below the camera's middle, so well within the fall limit of its highest point.
    SceneObject& posPowerJump = pieces.cameraObj->createChild("posPowerJump");
    posPowerJump.setLocalPosition({0, -2, 10});
    pieces.posPowerJump = &posPowerJump;
    pieces.column = &world.createChild("Jumpers");
}

void buildTemplates(Scene& scene, WorldPieces& pieces) {
    const GameArt& art = gameArt();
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
    pieces.jumper = &jumper;
    pieces.lowExplosion = &lowExplosion;
    pieces.bigExplosion = &bigExplosion;
}

// The specials: one coin, one hole bar and one super jumper, reused all run.
void buildSpecials(SceneObject& world, WorldPieces& pieces) {
    pieces.coin = &buildCoin(world);
    pieces.holeBar = &buildHoleBar(world);
    pieces.superJumper = &buildSuperJumper(world);
}

// The shine of a coin taken.
void buildCoinShine(SceneObject& world, WorldPieces& pieces) {
    const GameArt& art = gameArt();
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
    pieces.starAnimator = &starAnimator;
}

}  // namespace mw
