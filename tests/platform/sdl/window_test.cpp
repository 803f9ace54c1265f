#include "platform/sdl/window.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/runtime.h"
#include "platform/sdl/frame_layout.h"
#include "platform/sdl/keep_libraries_loaded.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/temp_folder.h"

namespace mw::sdl {
namespace {

// Every byte, alpha included, is 255, so an image using this sprite shows its tint unchanged and a
// probe can be compared with the tint directly.
SpriteRef whiteSprite() {
    auto s = std::make_shared<Sprite>();
    s->name = "white";
    s->width = s->height = 4;
    s->rgba.assign(4 * 4 * 4, 255);
    return s;
}

struct Rgb {
    int r, g, b;
};

// A colour as it lands on screen, 0..255.
Rgb rgbOf(Color c) {
    // The cast drops the fraction, so 0.5 is added first to round to the nearest step: 0.85 * 255
    // is 216.75 and becomes 217, not 216. Alpha is ignored.
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

// Any two of these differ by more than 100 steps in at least one channel, far beyond the tolerance
// of expectNear, so a probe that hits the wrong layer cannot pass. Keep that distance when adding
// a colour.
constexpr Color kSky{0.6f, 0.85f, 0.95f, 1};
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1};
constexpr Color kYellow{1, 0.9f, 0.1f, 1};
constexpr Color kMagenta{0.9f, 0.1f, 0.8f, 1};
constexpr Color kCyan{0.1f, 0.9f, 0.9f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// An offscreen window at phone size, or a skipped test where this machine has no video.
class OffscreenWindow : public testing::Test {
protected:
    // If the window cannot start, window stays null and the reason goes to skipped. GTEST_SKIP
    // only returns from the function it stands in, so it would not end the test from here; each
    // test has to check window itself before using it.
    void open(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.audio = false;
        try {
            window = std::make_unique<Window>(options);
            keepLoadedLibrariesLoaded();
        } catch (const std::exception& e) {
            skipped = e.what();
        }
    }

    // Adds a tinted rectangle under parent, or as a new root when parent is null. The position is
    // local to the parent. The order of calls matters, because later siblings and roots are drawn
    // over earlier ones.
    SceneObject& image(SceneObject* parent, const char* name, Vec3 at, Vec2 size, Color color) {
        SceneObject& o = parent ? parent->createChild(name) : runtime.scene().createObject(name);
        o.setLocalPosition(at);
        o.addComponent<UiRect>(size);
        o.addComponent<Image>(sprite, color);
        return o;
    }

    // The camera shows 10 world units from bottom to top: at 540 x 960 that is 96 pixels a unit,
    // with the world's origin in the middle of the window.
    void buildScene() {
        SceneObject& camera = runtime.scene().createObject("Main Camera");
        auto& cam = camera.addComponent<Camera>();
        cam.viewHeight = 10;
        cam.background = kSky;

        // back covers world -2..2 on both axes. front is centred at (1, 1) and covers 0..2, so the
        // upper right quarter of the red square turns green and the lower right stays red. later
        // covers x -2..-1 and y 1..2, in the upper left quarter.
        SceneObject& back = image(nullptr, "back", {0, 0, 0}, {4, 4}, kRed);
        image(&back, "front", {1, 1, 0}, {2, 2}, kGreen);          // a child over its parent
        image(nullptr, "later", {-1.5f, 1.5f, 0}, {1, 1}, kBlue);  // a later root over an earlier one
        // Both yellow squares are 20 units wide, more than the whole view of 5.625 by 10, so if an
        // inactive object or a template were drawn, even the sky probe would turn yellow.
        image(nullptr, "hidden", {0, 0, 0}, {20, 20}, kYellow).setActive(false);
        SceneObject& t = runtime.scene().createTemplate("template");
        t.addComponent<UiRect>(Vec2{20, 20});
        t.addComponent<Image>(sprite, kYellow);

        // Two interface canvases: the one with the higher order covers the other, whatever the
        // order of the roots; both cover the world.
        SceneObject& top = runtime.scene().createObject("TopCanvas");
        top.addComponent<OverlayCanvas>().order = 5;
        // A canvas is 1080 x 1920 units with y counted up from the bottom, so at 540 x 960 a unit
        // is half a pixel. This square covers pixels x 220..320 and y 760..860; the cyan one
        // covers 170..370 and 710..910, which leaves a cyan rim to probe.
        image(&top, "magenta", {540, 300, 0}, {200, 200}, kMagenta);
        SceneObject& low = runtime.scene().createObject("Canvas");
        low.addComponent<OverlayCanvas>();
        image(&low, "cyan", {540, 300, 0}, {400, 400}, kCyan);
        image(&low, "overWorld", {252, 672, 0}, {40, 40}, kWhite);  // on the red square, world (-1.5, -1.5)
        SceneObject& label = low.createChild("label");
        label.setLocalPosition({540, 1600, 0});
        label.addComponent<UiRect>(Vec2{1000, 200});
        label.addComponent<Text>("¡Inténtalo de nuevo!", 100);
    }

    // Runs one frame of 1/60 second. Drawing happens in the callback given to step, and the
    // picture is read after that but before present. An empty result has no pixels, so check it
    // before calling at.
    std::optional<Sprite> renderFrame() {
        window->pumpEvents(runtime);
        runtime.step(1 / 60.0f, [&] { window->render(runtime); });
        auto frame = window->lastFrame();
        window->present();
        return frame;
    }

    // x and y count from the top left corner, 4 bytes a pixel: in a 540-wide frame (20, 100)
    // starts at byte (100 * 540 + 20) * 4 = 216080. The range is not checked, so a probe must lie
    // inside the frame.
    static Rgb at(const Sprite& frame, int x, int y) {
        const auto* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void expectNear(Rgb got, Rgb want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 6) << what;
        EXPECT_NEAR(got.g, want.g, 6) << what;
        EXPECT_NEAR(got.b, want.b, 6) << what;
    }

    // Members are built in this order and destroyed in reverse. log comes first so that it already
    // catches warnings given while the window opens, such as the font warning that tests look for
    // right after open. window comes last, so it is destroyed before the runtime and the sprite.
    LogCapture log;
    Runtime runtime;
    SpriteRef sprite = whiteSprite();
    std::unique_ptr<Window> window;
    std::string skipped;
};

TEST_F(OffscreenWindow, DrawsTheWorldThenTheInterfaceInHierarchyOrder) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    buildScene();
    const std::optional<Sprite> frame = renderFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 540);
    ASSERT_EQ(frame->height, 960);
    EXPECT_EQ(runtime.input().screenWidth(), 540);
    EXPECT_EQ(runtime.input().screenHeight(), 960);

    // World point (x, y) is pixel (270 + 96 x, 480 - 96 y).
    expectNear(at(*frame, 20, 100), rgbOf(kSky), "camera background");
    // (414, 624) is world (1.5, -1.5), inside the red parent but below the child's lower edge at
    // 0. The next probe, (414, 336), is world (1.5, 1.5), where both overlap.
    expectNear(at(*frame, 270 + 144, 480 + 144), rgbOf(kRed), "parent");
    expectNear(at(*frame, 270 + 144, 480 - 144), rgbOf(kGreen), "child over parent");
    expectNear(at(*frame, 270 - 144, 480 - 144), rgbOf(kBlue), "later root over earlier");
    expectNear(at(*frame, 270 - 144, 480 + 144), rgbOf(kWhite), "interface over world");
    // Canvas (540, 300) is pixel (270, 810).
    expectNear(at(*frame, 270, 810), rgbOf(kMagenta), "higher canvas order on top");
    expectNear(at(*frame, 270 - 80, 810), rgbOf(kCyan), "lower canvas order below");
}

TEST_F(OffscreenWindow, TextIsLightLettersWithADarkOutline) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    // The match is on the exact wording of the warning. If that text changes, a machine without a
    // font will fail the pixel counts below instead of skipping.
    if (log.contains(LogLevel::Warning, "No scalable sans-serif font was found: texts are not drawn"))
        GTEST_SKIP() << "this machine has no font";
    buildScene();
    const std::optional<Sprite> frame = renderFrame();
    ASSERT_TRUE(frame);
    // The label's box: canvas (40..1040, 1500..1700) is pixels (20..520, 110..210).
    int light = 0, dark = 0;
    for (int y = 110; y < 210; ++y) {
        for (int x = 20; x < 520; ++x) {
            const Rgb c = at(*frame, x, y);
            // The sky behind the label is (153, 217, 242), which its red value keeps out of both
            // counts, so only the letters and their outline are counted.
            if (c.r > 240 && c.g > 240 && c.b > 240) ++light;
            if (c.r < 60 && c.g < 60 && c.b < 90) ++dark;
        }
    }
    EXPECT_GT(light, 1500);
    EXPECT_GT(dark, 1000);
    // Nothing of it outside its box.
    expectNear(at(*frame, 270, 60), rgbOf(kSky), "above the label");
}

TEST_F(OffscreenWindow, ALabelTooLargeForItsBoxIsDrawnSmallerOrCutInsideIt) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    if (log.contains(LogLevel::Warning, "No scalable sans-serif font was found: texts are not drawn"))
        GTEST_SKIP() << "this machine has no font";
    SceneObject& canvas = runtime.scene().createObject("Canvas");
    canvas.addComponent<OverlayCanvas>();
    struct Case {
        const char* name;
        const char* text;
        Vec2 box;
        bool wrap, cut;
    };
    // In a 400 x 120 box one digit fits as it is, ten digits have to shrink, and three such
    // numbers are too long even then, so only that case expects a cut. The last two cover line
    // breaks: one made by wrapping, one by the line end in the text while wrap is off.
    const Case cases[] = {
        {"fits", "0", {400, 120}, false, false},
        {"shrinks", "2147483647", {400, 120}, false, false},
        {"cut", "2147483647 2147483647 2147483647", {400, 120}, false, true},
        {"wraps",
         "Error al cargar el ad, chequea tu conexión en inténtalo nuevamente.",
         {600, 260},
         true,
         false},
        {"twoLines", "Toca\r\npara saltar...", {600, 130}, false, false},
    };
    float y = 200;
    for (const Case& c : cases) {
        SceneObject& o = canvas.createChild(c.name);
        o.setLocalPosition({540, y, 0});
        o.addComponent<UiRect>(c.box);
        o.addComponent<Text>(c.text, 100).wrap = c.wrap;
        y += 320;
    }
    FrameLayout layout;
    // The layout is filled while the frame is rendered, so it is handed over before renderFrame
    // and withdrawn right after, as it is only a local.
    window->recordLayout(&layout);
    ASSERT_TRUE(renderFrame());
    window->recordLayout(nullptr);
    ASSERT_EQ(layout.texts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const DrawnText& t = layout.texts[i];
        const Case& c = cases[i];
        EXPECT_EQ(t.object->name(), c.name);
        // Half the window's pixels a canvas unit.
        EXPECT_NEAR(t.box.w, c.box.x / 2, 0.5f) << c.name;
        EXPECT_GE(t.picture.x, t.box.x - 0.5f) << c.name;
        EXPECT_LE(t.picture.right(), t.box.right() + 0.5f) << c.name;
        EXPECT_GE(t.picture.y, t.box.y - 0.5f) << c.name;
        EXPECT_LE(t.picture.bottom(), t.box.bottom() + 0.5f) << c.name;
        EXPECT_EQ(t.cut, c.cut) << c.name;
    }
    // The one that fits keeps its size; the one that shrank still fills most of its box.
    EXPECT_GT(layout.texts[0].picture.h, 50);
    // Sizes are in pixels: the 400 x 120 box is 200 x 60 here, so the single digit must be over 50
    // high and the shrunk number over 160 wide. Shrinking much more than needed fails the second
    // check.
    EXPECT_GT(layout.texts[1].picture.w, 0.8f * layout.texts[1].box.w);
    EXPECT_GT(layout.texts[3].picture.h, layout.texts[4].picture.h) << "the sentence took several lines";
}

// The game's screen keeps 9:16, so a height of 800 gives a width of 800 * 9 / 16 = 450, and the
// other 450 pixels become two bars of 225. The screen spans x 225..675, so the probes at 40 and
// 860 fall in the bars. Input reports the size of this screen, not of the window.
TEST_F(OffscreenWindow, LetterboxesAWideWindow) {
    open(900, 800);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    buildScene();
    const std::optional<Sprite> frame = renderFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(runtime.input().screenWidth(), 450);
    EXPECT_EQ(runtime.input().screenHeight(), 800);
    const Rgb bar = at(*frame, 40, 400);
    EXPECT_LT(bar.r + bar.g + bar.b, 60) << "dark bars beside the screen";
    EXPECT_LT(at(*frame, 860, 400).b, 40);
    expectNear(at(*frame, 240, 30), rgbOf(kSky), "the screen starts at x 225");
    // 80 pixels a world unit now: world (1.5, -1.5) on the red square.
    expectNear(at(*frame, 450 + 120, 400 + 120), rgbOf(kRed), "world in the middle");
}

// On a screen taller than the game's 9:16 the banner sits on the screen's own bottom edge, as a
// phone's banner does, below the bar under the game's screen, never over the game's controls.
TEST_F(OffscreenWindow, TheBannerSitsOnTheScreensBottomEdgeBelowTheBar) {
    open(540, 1200);  // the game's screen is 540 x 960, with 120-pixel bars above and below
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    buildScene();
    const auto banner = runtime.ads().makeBanner("banner");  // the network holds it only weakly
    banner->load(AdRequest{});
    for (int i = 0; i < 120; ++i) runtime.step(1 / 60.0f);
    ASSERT_TRUE(runtime.ads().bannerShown());
    const std::optional<Sprite> frame = renderFrame();
    ASSERT_TRUE(frame);
    // The network's strip, 150 of 1920 units high (75 pixels here), over the bar's colour.
    const Color strip{0.15f, 0.16f, 0.2f, 0.95f};
    const Color seen{strip.r * strip.a + kLetterboxColor.r * (1 - strip.a),
                     strip.g * strip.a + kLetterboxColor.g * (1 - strip.a),
                     strip.b * strip.a + kLetterboxColor.b * (1 - strip.a), 1};
    // The game's screen covers rows 120..1079 and the bar under it 1080..1199. The strip takes the
    // last 75 rows, from 1125 on, so row 1130 is strip, 1110 is bar and 1070 is still the game.
    expectNear(at(*frame, 20, 1199), rgbOf(seen), "the banner on the screen's last row");
    expectNear(at(*frame, 20, 1130), rgbOf(seen), "and 75 pixels up");
    expectNear(at(*frame, 20, 1110), rgbOf(kLetterboxColor), "the bar above the banner");
    expectNear(at(*frame, 20, 1070), rgbOf(kSky), "the game's screen keeps its bottom");
}

TEST_F(OffscreenWindow, SavesScreenshotsAndReportsABadPath) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    buildScene();
    window->pumpEvents(runtime);
    runtime.step(1 / 60.0f, [&] { window->render(runtime); });
    window->present();  // offscreen, the frame stays readable after present

    const test::TempFolder dir;  // removed with the picture, whatever the checks find
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(window->saveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    file.close();

    EXPECT_FALSE(window->saveScreenshot("/nonexistent-folder/shot.png"));
    bool warned = false;
    for (const auto& line : log.lines())
        warned |= line.level == LogLevel::Warning &&
                  line.text.find("/nonexistent-folder/shot.png") != std::string::npos;
    EXPECT_TRUE(warned);
}

// On a full disk (here: a file size limit) the screenshot says so and leaves no cut picture.
TEST_F(OffscreenWindow, AScreenshotThatCannotBeWrittenWholeSaysSoAndLeavesNothing) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    buildScene();
    window->pumpEvents(runtime);
    runtime.step(1 / 60.0f, [&] { window->render(runtime); });
    window->present();

    test::TempFolder dir;
    const std::string path = dir.file("shot.png");
    struct rlimit unlimited {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is ignored
    // the write fails with an error instead, so the signal is silenced before the limit drops and
    // restored after it is lifted.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = unlimited;
    // Only the soft limit drops; the hard limit stays, so the process may raise the soft one again
    // without privileges. The limit covers every file the process writes, so the result is kept in
    // saved and checked once the limit is gone.
    tiny.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool saved = window->saveScreenshot(path);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(saved);
    bool warned = false;
    for (const auto& line : log.lines())
        warned |= line.level == LogLevel::Warning && line.text.find(path) != std::string::npos &&
                  line.text.find("cannot write") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(window->saveScreenshot(path));  // with room again it is written
}

// The camera's background and the veil that rides on the camera are drawn into one kept
// picture; it must look as the layers drawn one by one, follow every change and stay fixed on
// the screen while the world moves under it.
TEST_F(OffscreenWindow, TheCameraBackdropFollowsEveryChange) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    // Drawn first, this far-away square keeps the backdrop from being kept: layer by layer.
    SceneObject& first = image(nullptr, "first", {100, 100, 0}, {1, 1}, kRed);
    SceneObject& cameraObj = runtime.scene().createObject("Main Camera");
    Camera& camera = cameraObj.addComponent<Camera>();
    camera.background = kSky;
    // As a child of the camera the veil moves with it. It covers 0..5 units above the view's
    // centre, the upper half, and is wider than the view. viewHeight keeps its default here, and
    // the probes below count on 10 units.
    SceneObject& veil = image(&cameraObj, "veil", {0, 2.5f, 0}, {6, 5}, Color{1, 1, 1, 0.5f});
    image(nullptr, "square", {0, 0, 0}, {1, 1}, kGreen);

    auto blend = [](Color under, Color over, float a) {
        return Rgb{int((under.r * (1 - a) + over.r * a) * 255 + 0.5f),
                   int((under.g * (1 - a) + over.g * a) * 255 + 0.5f),
                   int((under.b * (1 - a) + over.b * a) * 255 + 0.5f)};
    };
    // The same view is drawn twice, with the far square active and then without it. That square is
    // outside the view both times, so any difference comes from how the backdrop is drawn.
    const std::optional<Sprite> layered = renderFrame();
    first.setActive(false);
    const std::optional<Sprite> kept = renderFrame();
    ASSERT_TRUE(layered && kept);
    int differing = 0;
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 540; x += 7) {
            const Rgb a = at(*layered, x, y), b = at(*kept, x, y);
            differing += std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3;
        }
    EXPECT_EQ(differing, 0);
    expectNear(at(*kept, 270, 100), blend(kSky, kWhite, 0.5f), "veil over the sky");
    expectNear(at(*kept, 270, 900), rgbOf(kSky), "sky below the veil");
    expectNear(at(*kept, 270, 480), rgbOf(kGreen), "the world over the backdrop");

    // The camera climbs: the world moves down the screen, the veil stays where it was.
    cameraObj.setLocalPosition({0, 2, 0});
    std::optional<Sprite> frame = renderFrame();
    expectNear(at(*frame, 270, 480 + 192), rgbOf(kGreen), "the square two units lower");
    // Row 480 is the first one below the veil's lower edge, so plain sky is expected there once
    // the square has moved; row 479 would still show the veil.
    expectNear(at(*frame, 270, 480), rgbOf(kSky), "where the square was");
    expectNear(at(*frame, 270, 100), blend(kSky, kWhite, 0.5f), "the veil still at the top");

    // The changes from here on are made between frames with no call that tells the window about
    // them, so it has to notice by itself that its kept picture is out of date.
    camera.background = kBlue;
    frame = renderFrame();
    expectNear(at(*frame, 270, 100), blend(kBlue, kWhite, 0.5f), "a new sky colour under the veil");
    expectNear(at(*frame, 270, 900), rgbOf(kBlue), "a new sky colour");

    veil.getComponent<Image>()->color = Color{1, 1, 1, 0};
    frame = renderFrame();
    expectNear(at(*frame, 270, 100), rgbOf(kBlue), "a veil faded out");
    veil.getComponent<Image>()->color = kYellow;
    veil.setLocalPosition({0, -2.5f, 0});
    frame = renderFrame();
    expectNear(at(*frame, 270, 100), rgbOf(kBlue), "a veil moved down");
    expectNear(at(*frame, 270, 900), rgbOf(kYellow), "a veil moved down");
    veil.setActive(false);
    frame = renderFrame();
    expectNear(at(*frame, 270, 900), rgbOf(kBlue), "a veil turned off");
}

// On a screen taller (or wider) than the game's, a camera that fills the bars carries its sky on
// into them in the colours of the view's edge, however its backdrop is kept, and the backdrop's
// world objects go on there too; the play stays in the view.
TEST_F(OffscreenWindow, ACameraThatFillsTheBarsCarriesItsSkyIntoThem) {
    open(540, 1200);  // the game's screen is 540 x 960, with 120-pixel bars above and below
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    auto gradient = std::make_shared<Sprite>();
    gradient->width = 4;
    gradient->height = 256;
    gradient->rgba.resize(4 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 4; ++k)
                gradient->rgba[static_cast<std::size_t>((y * 4 + x) * 4 + k)] =
                    static_cast<std::uint8_t>(k < 3 ? 255 : 255 - y);
    SceneObject& first = image(nullptr, "first", {100, 100, 0}, {1, 1}, kRed);
    SceneObject& cameraObj = runtime.scene().createObject("Main Camera");
    Camera& camera = cameraObj.addComponent<Camera>();
    camera.background = kSky;
    camera.fillsBars = true;
    SceneObject& veil = image(&cameraObj, "veil", {0, 0, 0}, {6, 10.2f}, Color{0.2f, 0.3f, 0.8f, 1});
    // One unit above the view's top edge (96 pixels a unit): in the bar over the screen.
    image(nullptr, "cloud", {-1.5f, 5.5f, 0}, {1, 1}, kWhite).addComponent<FillsBars>();
    image(nullptr, "pad", {1.5f, 5.5f, 0}, {1, 1}, kGreen);
    auto near = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
    };
    struct Case {
        const char* what;
        bool layered;
        SpriteRef veil;
        float height;  // a veil over the top half only is kept as a texture
    };
    const Case cases[] = {{"a soft veil kept as a mesh", false, gradient, 10.2f},
                          {"a veil over half the view kept as a texture", false, sprite, 5},
                          {"drawn layer by layer", true, gradient, 10.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        veil.getComponent<Image>()->sprite = c.veil;
        veil.getComponent<UiRect>()->size = {6, c.height};
        veil.setLocalPosition({0, c.height < 10 ? 2.5f : 0, 0});
        first.setActive(c.layered);
        const std::optional<Sprite> frame = renderFrame();
        ASSERT_TRUE(frame);
        const Rgb bar = at(*frame, 100, 20), bottomBar = at(*frame, 100, 1180);
        EXPECT_GT(bar.r + bar.g + bar.b, 200) << "not the letterbox colour";
        if (!c.layered) {
            EXPECT_TRUE(near(bar, at(*frame, 100, 121))) << "the top bar goes on from the view's top edge";
            EXPECT_TRUE(near(bottomBar, at(*frame, 100, 1078))) << "the bottom bar from its bottom edge";
        } else {
            expectNear(bottomBar, rgbOf(kSky), "the sky's own colour in the bars");
        }
        expectNear(at(*frame, 126, 72), rgbOf(kWhite), "the backdrop goes on in the bar");
        EXPECT_FALSE(near(at(*frame, 414, 72), rgbOf(kGreen))) << "the play stays in the view";
    }
    camera.fillsBars = false;
    first.setActive(false);
    const std::optional<Sprite> boxed = renderFrame();
    ASSERT_TRUE(boxed);
    const Rgb bar = at(*boxed, 100, 20);
    EXPECT_LT(bar.r + bar.g + bar.b, 60) << "a camera that keeps to its view leaves the bars dark";
    EXPECT_LT(at(*boxed, 126, 72).r, 60) << "and its backdrop out of them";
}

// However the backdrop is kept (a mesh of colours for soft layers over the whole view, a texture
// for sharp ones or ones that leave part of it bare), it looks as its layers drawn one by one.
TEST_F(OffscreenWindow, TheKeptBackdropLooksAsItsLayers) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    auto picture = [](int w, int h, auto&& rgba) {
        auto s = std::make_shared<Sprite>();
        s->width = w;
        s->height = h;
        s->rgba.resize(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto c = rgba(x, y);
                for (int k = 0; k < 4; ++k) s->rgba[static_cast<std::size_t>((y * w + x) * 4 + k)] = c[k];
            }
        return SpriteRef(s);
    };
    using Px = std::array<std::uint8_t, 4>;
    struct Case {
        const char* what;
        SpriteRef sprite;
        Vec2 size;
        Color tint;
    };
    const Case cases[] = {
        {"a soft veil over the whole view",
         picture(4, 256,
                 [](int, int y) {
                     return Px{255, 255, 255, static_cast<std::uint8_t>(255 - y)};
                 }),
         {6, 11},
         Color{0.2f, 0.3f, 0.8f, 1}},
        {"soft bands across the view",
         picture(64, 64,
                 [](int x, int y) {
                     // The band's middle waves around row 32, up to 6 rows either way. Opacity
                     // there is 160 and falls off smoothly: 8 rows away d is 1, which gives 160 /
                     // e, or 58.
                     const double d = (y - 32 - 6 * std::sin(x / 10.0)) / 8.0;
                     return Px{255, 255, 255, static_cast<std::uint8_t>(160 * std::exp(-d * d))};
                 }),
         {6, 11},
         Color{1, 1, 1, 0.6f}},
        {"a sharp checkerboard over the whole view",
         picture(64, 64,
                 [](int x, int y) {
                     return ((x / 4 + y / 4) % 2) ? Px{255, 0, 0, 255} : Px{0, 0, 255, 128};
                 }),
         {6, 11},
         Color{1, 1, 1, 1}},
        {"a veil over half the view", sprite, {6, 5}, Color{1, 1, 1, 0.5f}},
    };
    SceneObject& first = image(nullptr, "first", {100, 100, 0}, {1, 1}, kRed);
    SceneObject& cameraObj = runtime.scene().createObject("Main Camera");
    cameraObj.addComponent<Camera>().background = kSky;
    SceneObject& veil = image(&cameraObj, "veil", {0, 2.5f, 0}, {6, 5}, kWhite);
    image(nullptr, "square", {0, 0, 0}, {1, 1}, kGreen);
    // One veil object is changed for each case, so a picture wrongly kept from the case before
    // would also show up as a difference.
    for (const Case& c : cases) {
        veil.getComponent<UiRect>()->size = c.size;
        // The layers 11 units high are centred and overhang the 10-unit view; the one 5 units high
        // is raised by 2.5 to cover just the upper half.
        veil.setLocalPosition({0, c.size.y < 10 ? 2.5f : 0, 0});
        auto& look = *veil.getComponent<Image>();
        look.sprite = c.sprite;
        look.color = c.tint;
        first.setActive(true);
        const std::optional<Sprite> layered = renderFrame();
        first.setActive(false);
        const std::optional<Sprite> kept = renderFrame();
        ASSERT_TRUE(layered && kept);
        int worst = 0;
        for (int y = 0; y < 960; y += 3)
            for (int x = 0; x < 540; x += 3) {
                const Rgb a = at(*layered, x, y), b = at(*kept, x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        EXPECT_LE(worst, 4) << c.what;
    }
}

// A picture of `w` x `h` pixels from a colour function (R, G, B, A at each pixel).
template <class F>
SpriteRef pictureOf(const char* name, int w, int h, F&& rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->rgba.resize(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<std::uint8_t, 4> c = rgba(x, y);
            for (int k = 0; k < 4; ++k) s->rgba[static_cast<std::size_t>((y * w + x) * 4 + k)] = c[k];
        }
    return s;
}

// A frame's pictures go out in a few batches off shared pages, opaque ones unblended; the frame
// looks as it does with every picture drawn on its own: the same order, tints, turns, mirrors,
// soft edges, and no colour of a neighbour on the page bleeding into a picture blown up large.
TEST_F(OffscreenWindow, ABatchedFrameLooksAsEachPictureDrawnApart) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    using Px = std::array<std::uint8_t, 4>;
    // Small sharp pictures, side by side on a page, each with hard colours up to its edges.
    const SpriteRef red = pictureOf("red", 3, 3, [](int x, int) {
        return x == 1 ? Px{255, 255, 0, 255} : Px{255, 0, 0, 255};
    });
    const SpriteRef blue = pictureOf("blue", 3, 3, [](int, int y) {
        return y == 1 ? Px{0, 255, 0, 255} : Px{0, 0, 255, 255};
    });
    const SpriteRef ball = pictureOf("ball", 32, 32, [](int x, int y) {
        const double d = std::hypot(x - 15.5, y - 15.5) / 16;
        return Px{250, static_cast<std::uint8_t>(8 * x), 40,
                  static_cast<std::uint8_t>(d >= 1 ? 0 : 255 * (1 - d))};
    });
    const SpriteRef arrow = pictureOf("arrow", 16, 8, [](int x, int y) {
        return x > 2 * y ? Px{20, 200, 90, 255} : Px{255, 255, 255, static_cast<std::uint8_t>(x * 12)};
    });
    SceneObject& cameraObj = runtime.scene().createObject("Main Camera");
    auto& cam = cameraObj.addComponent<Camera>();
    cam.viewHeight = 10;
    cam.background = kSky;
    const auto put = [&](const char* name, const SpriteRef& look, Vec3 at, Vec2 size, Color tint,
                         float turn = 0, Vec2 scale = {1, 1}) -> SceneObject& {
        SceneObject& o = runtime.scene().createObject(name);
        o.setLocalPosition(at);
        o.transform().setLocalRotation(turn);
        o.transform().setLocalScale(scale);
        o.addComponent<UiRect>(size);
        o.addComponent<Image>(look, tint);
        return o;
    };
    put("big red", red, {-1.2f, 2.5f, 0}, {2.4f, 2.4f}, kWhite);
    put("big blue", blue, {1.2f, 2.5f, 0}, {2.4f, 2.4f}, kWhite);
    put("faded red over blue", red, {0.6f, 2.0f, 0}, {1.2f, 1.2f}, Color{1, 1, 1, 0.5f});
    put("turned blue", blue, {-1.0f, -0.5f, 0}, {1.5f, 0.8f}, Color{0.8f, 1, 0.6f, 1}, 30);
    put("mirrored arrow", arrow, {1.0f, -0.5f, 0}, {2, 1}, kWhite, 0, {-1, 1});
    put("upside-down arrow", arrow, {1.0f, -1.6f, 0}, {2, 1}, Color{1, 0.5f, 0.5f, 0.8f}, -75, {1, -1});
    put("panel", nullptr, {0, -3, 0}, {3, 0.6f}, kMagenta);
    put("veil", nullptr, {0, -3, 0}, {1.5f, 1.5f}, Color{0, 0, 0, 0.35f});
    for (int i = 0; i < 6; ++i)
        put("ball", ball, {-2.2f + 0.8f * static_cast<float>(i), -4.0f + 0.15f * static_cast<float>(i), 0},
            {0.9f, 0.9f}, Color{1, 1, 1, 0.4f + 0.1f * static_cast<float>(i)}, 12.0f * static_cast<float>(i));
    put("red on the balls", red, {0, -4, 0}, {0.5f, 0.5f}, kWhite, 45);
    SceneObject& canvas = runtime.scene().createObject("Canvas");
    canvas.addComponent<OverlayCanvas>();
    image(&canvas, "interface panel", {540, 1700, 0}, {600, 160}, kYellow);
    SceneObject& label = canvas.createChild("label");
    label.setLocalPosition({540, 1700, 0});
    label.addComponent<UiRect>(Vec2{600, 160});
    label.addComponent<Text>("Batch 42", 90);
    image(&canvas, "over the label", {700, 1700, 0}, {80, 80}, Color{0.1f, 0.8f, 0.2f, 0.6f});

    const std::optional<Sprite> batched = renderFrame();
    const std::size_t batchedCalls = window->drawCalls();
    window->drawEachApart(true);
    const std::optional<Sprite> apart = renderFrame();
    const std::size_t apartCalls = window->drawCalls();
    window->drawEachApart(false);
    ASSERT_TRUE(batched && apart);
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const Rgb a = at(*batched, x, y), b = at(*apart, x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > worst) {
                worst = d;
                worstX = x;
                worstY = y;
            }
        }
    EXPECT_LE(worst, 3) << "at " << worstX << ", " << worstY;
    // The two big pictures are sharp squares of their own colours to their very edges.
    expectNear(at(*batched, 270 - 115 - 100, 480 - 240 - 115 + 2), {255, 0, 0}, "the red square's corner");
    expectNear(at(*batched, 270 + 115 + 100, 480 - 240 + 115 - 2), {0, 0, 255}, "the blue square's corner");
    // Apart: the clear, the sky, and one call a picture. Batched: the clear and the sky; the two
    // big squares (opaque, unblended); the faded one; the turned one (opaque again); both arrows;
    // the opaque panel; the veil; the six balls; the square on them with the interface's panel
    // (the world's view and the interface clip alike here); the label with the square over it
    // (the texts share the pages).
    EXPECT_EQ(apartCalls, 20u);
    EXPECT_EQ(batchedCalls, 10u);
}

// Once a picture is on its texture its pixels go, where the game allows it; the camera's own
// pictures keep theirs (the kept backdrop samples them), and a picture drawn before it was
// allowed lets go of them as soon as it is.
TEST_F(OffscreenWindow, APictureLetsGoOfItsPixelsOnceUploadedWhereAllowed) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    struct Closed {
        ~Closed() { allowPixelRelease(false); }
    } closed;
    // A picture drawn before the camera's: the camera's pictures are drawn one by one (uploaded),
    // not kept as a backdrop, until it goes.
    const SpriteRef early = whiteSprite(), late = whiteSprite();
    SceneObject& first = runtime.scene().createObject("early");
    first.addComponent<UiRect>(Vec2{2, 2});
    first.addComponent<Image>(early, kRed);
    SceneObject& cameraObj = runtime.scene().createObject("Main Camera");
    auto& cam = cameraObj.addComponent<Camera>();
    cam.viewHeight = 10;
    cam.background = kSky;
    const SpriteRef sky = pictureOf("sky", 4, 64, [](int, int y) {
        return std::array<std::uint8_t, 4>{255, 255, 255, static_cast<std::uint8_t>(y * 3)};
    });
    SceneObject& veil = cameraObj.createChild("veil");
    veil.addComponent<UiRect>(Vec2{6, 11});
    veil.addComponent<Image>(sky, Color{0.2f, 0.3f, 0.8f, 1});
    SceneObject& square = runtime.scene().createObject("square");
    square.addComponent<UiRect>(Vec2{2, 2});
    square.addComponent<Image>(early, kRed);

    allowPixelRelease(false);
    const std::optional<Sprite> before = renderFrame();
    ASSERT_TRUE(before);
    EXPECT_FALSE(early->rgba.empty()) << "not allowed yet";

    allowPixelRelease(true);
    SceneObject& second = runtime.scene().createObject("late");
    second.setLocalPosition({0, -3, 0});
    second.addComponent<UiRect>(Vec2{1, 1});
    second.addComponent<Image>(late, kGreen);
    const std::optional<Sprite> after = renderFrame();
    ASSERT_TRUE(after);
    EXPECT_TRUE(early->rgba.empty()) << "let go once allowed";
    EXPECT_TRUE(late->rgba.empty()) << "let go as it is uploaded";
    EXPECT_FALSE(sky->rgba.empty()) << "the backdrop samples the camera's pictures";
    expectNear(at(*after, 270, 480), at(*before, 270, 480), "the square is drawn from its texture");
    expectNear(at(*after, 270, 480 + 288), rgbOf(kGreen), "the late square is drawn");

    // Now the camera's pictures are kept as a backdrop, from their pixels.
    first.setActive(false);
    const std::optional<Sprite> kept = renderFrame();
    ASSERT_TRUE(kept);
    for (const int y : {20, 300, 700, 940})
        expectNear(at(*kept, 20, y), at(*before, 20, y), "the sky is as it was");
    expectNear(at(*kept, 270, 480), at(*before, 270, 480), "the square is drawn from its texture");
}

// A renderer that loses its textures (a device reset) or its drawn ones has every picture, text
// and backdrop made again: the next frame looks as the one before.
TEST_F(OffscreenWindow, AFrameAfterTheRendererLostItsTexturesLooksTheSame) {
    open(540, 960);
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped;
    buildScene();
    const std::optional<Sprite> before = renderFrame();
    ASSERT_TRUE(before);
    for (const Uint32 lost : {Uint32{SDL_RENDER_TARGETS_RESET}, Uint32{SDL_RENDER_DEVICE_RESET}}) {
        SDL_Event event{};
        event.type = lost;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        const std::optional<Sprite> after = renderFrame();
        ASSERT_TRUE(after);
        int worst = 0;
        for (int y = 0; y < 960; y += 2)
            for (int x = 0; x < 540; x += 2) {
                const Rgb a = at(*before, x, y), b = at(*after, x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        EXPECT_LE(worst, 1) << (lost == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
    }
    EXPECT_EQ(log.count("The renderer lost its textures: uploaded again"), 1);
}

}  // namespace
}  // namespace mw::sdl
