// The sky of the game scene: the camera that looks at it, the stars and clouds, the moon.
#include <string>

#include "language_and_tutorial/show_black_screen.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/game_world.h"
#include "scenes/scene_kit.h"
#include "scenes/sky_shade.h"
#include "world/clouds_controller.h"
#include "world/world_tags.h"

namespace mw {
namespace {

const Color kMoonGold = Color::rgb(0xffc83d);

}  // namespace

void buildSkyCamera(Scene& scene, GameSceneParts& parts, WorldPieces& pieces) {
    const GameArt& art = gameArt();
    // The camera, with the walls that keep the character on the screen.
    Camera& camera = skyCamera(scene);
    SceneObject& cameraObj = camera.object();
    parts.camera = &cameraObj;
    pieces.camera = &camera;
    pieces.cameraObj = &cameraObj;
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
}

void buildBackdrop(Scene& scene, SceneObject& world, GameSceneParts& parts) {
    const GameArt& art = gameArt();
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
}

void buildMoon(SceneObject& world, GameSceneParts& parts, WorldPieces& pieces) {
    const GameArt& art = gameArt();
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
    pieces.moon = &moon;
}

}  // namespace mw
