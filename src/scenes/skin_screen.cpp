// Scene 1, the skin screen: every skin on a carousel, the owned ones selectable, and the way back
// to the climb.
#include <string>

#include "game/game_launch.h"
#include "language_and_tutorial/cambiar_lenguaje.h"
#include "language_and_tutorial/localized_label.h"
#include "platform/audio/sound_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_rect.h"
#include "scene_change/transition_and_change.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds/game_sounds.h"
#include "skins/centred_skin_status.h"
#include "skins/random_new_skin.h"
#include "skins/skin_controller.h"
#include "skins/skin_names.h"
#include "skins/zoom_effect_skins.h"

namespace mw {
namespace {

constexpr float kUnit = 192;         // canvas units in a world unit
constexpr float kItemSpacing = 420;  // canvas units between two skins on the carousel
constexpr float kItemSize = 280;     // a skin's size beside the middle: 0.8 of it there, twice in the middle

}  // namespace

void buildSkinScreen(Scene& scene) {
    const GameArt& art = gameArt();
    buildLongLivedObjects(scene);

    skyCamera(scene);

    // The interface canvas is laid so that the screen's centre is the world origin, one world
    // unit to 192 canvas units: the carousel grows the skin nearest that point.
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<OverlayCanvas>();
    canvas.addComponent<UiRect>(Vec2{1080, 1920});
    canvas.setLocalPosition({-540 / kUnit, -960 / kUnit, 0});
    canvas.transform().setLocalScale({1 / kUnit, 1 / kUnit});

    Text& caption = addLabel(place(canvas, "textSelectSkin", {540, 1480}, {1000, 120}), "Skin selection", 88);
    canvas.addComponent<CambiarLenguaje>().textSelectSkin = &caption;

    const int skins = static_cast<int>(art.skins.size());
    SceneObject& scroll = place(canvas, "Scroll", {540, 960}, {1080, 800});
    ScrollView& view = scroll.addComponent<ScrollView>();
    view.snapToItems = true;  // a drag or a fling ends on a skin, centred
    SceneObject& content = place(scroll, "content", {0, 0}, {1080 + (skins - 1) * kItemSpacing, 600});
    view.content = &content;
    ZoomEffectSkins& carousel = scroll.addComponent<ZoomEffectSkins>();
    for (int k = 0; k < skins; ++k) {
        const float x = -(1080 + (skins - 1) * kItemSpacing) / 2 + 540 + static_cast<float>(k) * kItemSpacing;
        SceneObject& item = place(content, std::to_string(k), {x, 0}, {kItemSize, kItemSize});
        SceneObject& picture = place(item, "Image", {0, 0}, {kItemSize * 0.88f, kItemSize * 0.88f});
        addPicture(picture, art.skins[static_cast<std::size_t>(k)]);
        Button& pick = picture.addComponent<Button>();
        pick.interactable = false;
        pick.onClick.push_back([&carousel, &item] { carousel.SelectSkin(item.transform()); });
        // A locked skin is a dark silhouette of its own shape with a lock on it, its name under
        // it as an owned one's is.
        const SkinName name = skinName(k);
        const std::string en =
            name.en.empty() ? std::string("#").append(std::to_string(k)) : std::string(name.en);
        const std::string es = name.es.empty() ? en : std::string(name.es);
        SceneObject& ball = place(item, "Ball", {0, 0}, {kItemSize * 0.88f, kItemSize * 0.88f});
        addPicture(ball, art.skins[static_cast<std::size_t>(k)], Color{0.13f, 0.11f, 0.3f, 1}).raycastTarget =
            false;
        addPicture(place(ball, "lock", {0, -6}, {kItemSize * 0.36f, kItemSize * 0.36f}), art.iconLock)
            .raycastTarget = false;
        Text& lockedName = addLabel(place(ball, "number", {0, -kItemSize * 0.68f}, {300, 56}), en, 42,
                                    Color{0.8f, 0.82f, 0.92f, 1});
        lockedName.object().addComponent<LocalizedLabel>(en, es);
        addPicture(place(item, "check", {kItemSize * 0.31f, kItemSize * 0.31f},
                         {kItemSize * 0.3f, kItemSize * 0.3f}),
                   art.star, Color{0, 0, 0, 0})
            .raycastTarget = false;
        SceneObject& number = place(item, "Text", {0, -kItemSize * 0.68f}, {300, 56});
        addLabel(number, en, 42);
        number.addComponent<LocalizedLabel>(en, es);
        number.setActive(false);
        carousel.AllButtons.push_back(&item);
    }
    carousel.content = &content.transform();
    CentredSkinStatus& status = scroll.addComponent<CentredSkinStatus>();
    status.carousel = &carousel;
    status.status = &addLabel(place(canvas, "status", {540, 480}, {1000, 80}), "", 56, Color::rgb(0xfff4c8));
    carousel.clipTick = gameSoundEffects().tick;
    carousel.win = gameSoundEffects().win;
    scroll.addComponent<SoundSource>();
    // The selected skin starts in the middle.
    const SkinController* store =
        gameLaunch(Runtime::current()).live.skinController;  // the runtime loading the scene
    const int selected = store ? store->SkinSelected : 0;
    if (skins > 1 && selected >= 0 && selected < skins)
        view.setHorizontalNormalizedPosition(static_cast<float>(selected) / static_cast<float>(skins - 1));

    // The draw: 50 coins for a skin not owned yet, revealed with a flash and a burst of sparkles.
    addPicture(place(canvas, "coinIcon", {795, 1815}, {84, 84}), art.coin);
    Text& coins = addLabel(place(canvas, "coins", {952, 1815}, {196, 100}), "0", 70, {}, Text::Align::Left);
    SceneObject& flash = place(canvas, "animationWhite", {540, 960}, {1080, 1920});
    addPicture(flash, art.white, Color{1, 1, 1, 0}).raycastTarget = false;
    ClipPlayer& white =
        flash.addComponent<ClipPlayer>(AnimationClip{0.6f, {}, [](SceneObject& o, float t) {
                                                         if (auto* image = o.getComponent<Image>())
                                                             image->color.a = 0.85f * (1 - t / 0.6f);
                                                     }});
    flash.setActive(false);
    SceneObject& sparkle = place(canvas, "animatorEffectAnimation", {540, 960}, {420, 420});
    addPicture(sparkle, art.spark, Color::rgb(0xffe7a0)).raycastTarget = false;
    ClipPlayer& effect =
        sparkle.addComponent<ClipPlayer>(AnimationClip{1.0f, {}, [](SceneObject& o, float t) {
                                                           if (auto* image = o.getComponent<Image>())
                                                               image->color.a = 1 - t;
                                                           o.transform().setLocalRotation(120 * t);
                                                       }});
    sparkle.setActive(false);
    RandomNewSkin& draw = scroll.addComponent<RandomNewSkin>();
    Button& buy = roundButton(canvas, "SkinRandom", {930, 170}, 170, art.buttonRoundWarm, art.iconCoins,
                              [&draw] { draw.SkinRandom(); });
    buy.interactable = false;
    addLabel(place(buy.object(), "price", {0, -115}, {200, 50}), "50", 44, Color::rgb(0xffc83d));
    // Why the draw cannot be pressed, when it cannot.
    Text& reason = addLabel(place(canvas, "drawReason", {800, 310}, {520, 56}), "", 40, Color::rgb(0xfff4c8),
                            Text::Align::Right);
    reason.minFontSize = 28;
    draw.reason = &reason;
    // The reveal's burst of gold sparks from the skin won, with its fanfare.
    SceneObject& burst = place(canvas, "revealBurst", {540, 960}, {0, 0});
    ParticleEmitter& sparks = burst.addComponent<ParticleEmitter>();
    sparks.sprite = art.spark;
    sparks.burst = 48;
    sparks.duration = 0.1f;
    sparks.lifeMin = 0.6f;
    sparks.lifeMax = 1.1f;
    // This canvas lies in the world, a world unit to 192 of its units: the sparks are in world units.
    sparks.speedMin = 600 / kUnit;
    sparks.speedMax = 1400 / kUnit;
    sparks.sizeStart = 110 / kUnit;
    sparks.sizeEnd = 24 / kUnit;
    sparks.colorStart = Color::rgb(0xfff1b0);
    sparks.colorEnd = Color::rgb(0xffc83d, 0);
    sparks.drag = 2.2f;
    sparks.gravity = -300 / kUnit;
    sparks.maxParticles = 48;
    draw.revealBurst = &sparks;
    status.draw = &draw;
    draw.scrollbar = &view;
    draw.content = content.getComponent<UiRect>();
    draw.animatorEffectAnimation = &effect;
    draw.animationWhite = &white;
    draw.buttonRandom = &buy;
    draw.coins = &coins;

    TransitionAndChange& transition = buildSlidePanel(scene);
    carousel.transitionAndChange = &transition;
    roundButton(canvas, "ByeBye", {150, 170}, 160, art.buttonRound, art.iconBack, [&carousel] {
        carousel.ByeBye();
    }).pressedByBack = true;
}

}  // namespace mw
