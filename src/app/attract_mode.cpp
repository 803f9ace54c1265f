#include "app/attract_mode.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

#include "app/autoplay.h"
#include "app/driver.h"
#include "app/run_start.h"
#include "app/run_tape.h"
#include "app/script.h"
#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "game/game_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/save_writer.h"
#include "replay/attract.h"
#include "replay/best_run.h"
#include "replay/replay_reading.h"
#include "scenes/game_scenes.h"

namespace mw {

struct AttractMode::Demo {
    // The runtime current outside the demo's frames (the game's), put back after them.
    Runtime* outside = nullptr;
    std::unique_ptr<ReplayFolder> folder;
    std::unique_ptr<Runtime> runtime;
    Autoplay bot;
    std::ostream discard{nullptr};  // the demo's `state` lines are nobody's
    std::unique_ptr<Driver> driver;
    std::unique_ptr<RunPlayer> player;
};

namespace {
// The show's game is climbing: in a run, not over, and neither paused nor under the tutorial's
// screen. Only then is it seen.
bool climbing(Runtime& rt) {
    const GameSceneParts* parts = currentGameScene(rt);
    return parts && parts->character && parts->character->okLogo() && !gameLaunch(rt).values.gameOver &&
           !rt.paused() && !parts->gameManager->tutorialScreenUp();
}
}  // namespace

AttractMode::AttractMode(Runtime& game, std::string dataFolder, std::uint64_t seed)
    : game_(game), dataFolder_(std::move(dataFolder)), seed_(seed) {}

AttractMode::~AttractMode() {
    if (demo_) stop();
    giveBackInput();
}

Runtime* AttractMode::demo() {
    return demo_ ? demo_->runtime.get() : nullptr;
}

void AttractMode::enterDemo() {
    // The demo's lines in the log would read as the game's own.
    gameLog_ = Log::setSink([](LogLevel, std::string_view) {});
    // Each runtime has its own launch state: only which one is current changes.
    demo_->outside = Runtime::exists() ? &Runtime::current() : nullptr;
    Runtime::makeCurrent(demo_->runtime.get());
}

void AttractMode::leaveDemo() {
    Runtime::makeCurrent(std::exchange(demo_->outside, nullptr));
    Log::setSink(std::move(gameLog_));
}

void AttractMode::afterGameFrame(float seconds, std::uint64_t presses) {
    const GameSceneParts* parts = currentGameScene(game_);
    // The intro: the game scene before its first tap, with nothing over it (no panel, no pause
    // card, no ad).
    const bool onIntro = parts && parts->character && !parts->character->okLogo() && !game_.paused() &&
                         !game_.ads().fullScreenUp() &&
                         std::none_of(parts->introPanels.begin(), parts->introPanels.end(),
                                      [](const SceneObject* panel) { return panel && panel->activeSelf(); });
    if (!onIntro || presses != presses_) {
        presses_ = presses;
        idle_ = 0;
        return;
    }
    idle_ += seconds;
    if (idle_ >= kIdleSeconds) start(false);
}

void AttractMode::start(bool again) {
    idle_ = 0;
    // The demo starts from the files as the game last saved them.
    game_.saves().flush();
    // The best run when there is one that plays; else the bot, on the player's progress as it is.
    std::optional<Replay> best = dataFolder_.empty() ? std::nullopt : BestRunFile(dataFolder_).load();
    const Replay start = best ? *best : startOfRun(dataFolder_, seed_, game_, {});
    auto demo = std::make_unique<Demo>();
    demo->folder = std::make_unique<ReplayFolder>(start);
    if (demo->folder->path().empty()) {
        Log::warning("Attract mode: no folder could be made to play the demo in; the intro stays as it is");
        return;
    }
    // What the title's game shows of the show.
    gameLaunch(game_).values.attract = Attract{true, best.has_value(), 0, 0};
    demo_ = std::move(demo);
    Demo& d = *demo_;
    inDemo([&] {
        RuntimeOptions options;
        options.seed = start.seed;
        options.dataFolder = d.folder->path();
        d.runtime = std::make_unique<Runtime>(options);
        Runtime& rt = *d.runtime;
        registerGameScenes(rt);
        beginAsRecorded(rt, start);
        // The show's scene is built knowing it is the show (its card, no "New best!").
        gameLaunch(rt).values.attract = gameLaunch(game_).values.attract;
        startRecordedRun(rt, start);
        // The show plays at the screen the run began at: a driver of default options would put
        // the screen back to its own, and the run would play on another column than it climbed.
        DriverOptions driverOptions;
        driverOptions.screenWidth = start.screenWidth;
        driverOptions.screenHeight = start.screenHeight;
        d.driver = std::make_unique<Driver>(rt, d.bot, driverOptions, d.discard);
        if (best) {
            Driver& driver = *d.driver;
            d.player = std::make_unique<RunPlayer>(rt, std::move(*best), driver);
        } else {
            d.bot.setEnabled(true);
            d.bot.setRestartAfterGameOver(true);
        }
    });
    // The player's hand ends the demo and does nothing else.
    pressed_ = false;
    game_.input().setReplaying(true);
    game_.input().setRefusedTap([this](const InputEvent& e) {
        using Kind = InputEvent::Kind;
        if (e.isPress()) pressed_ = true;
        if (e.kind == Kind::PointerDown) handDown_ = true;
        if (e.kind == Kind::ScreenSize) game_.input().replay(e);
        // The release of the press that ended the demo is the last thing kept from the game.
        if (e.kind == Kind::PointerUp && handDown_) {
            handDown_ = false;
            giveBack_ = !demo_;  // not from inside this tap: the next frame does it
        }
    });
    if (!again)  // once a show, not at every round of it
        Log::info(gameLaunch(game_).values.attract.bestRun
                      ? "Attract mode: the best run plays behind the intro until the next press"
                      : "Attract mode: the bot climbs behind the intro until the next press");
}

void AttractMode::stop() {
    inDemo([&] {
        demo_->player.reset();
        demo_->driver.reset();
        demo_->runtime.reset();
    });
    demo_.reset();
    gameLaunch(game_).values.attract = Attract{};
    if (!handDown_) giveBackInput();
}

void AttractMode::giveBackInput() {
    game_.input().setRefusedTap({});
    game_.input().setReplaying(false);
}

bool AttractMode::takePress() {
    if (!demo_) return false;
    pressed_ = true;
    return true;
}

bool AttractMode::playFrame(float seconds, const std::function<void(Runtime&)>& draw) {
    if (giveBack_) {
        giveBack_ = false;
        giveBackInput();
    }
    if (!demo_) return false;
    Demo& d = *demo_;
    bool over = false;
    struct Look {
        Runtime& rt;
        const std::function<void(Runtime&)>& draw;
        bool shown = false;
    } look{*d.runtime, draw};
    const bool& shown = look.shown;
    inDemo([&] {
        Runtime& rt = look.rt;
        // What is no climb (the intro, a game over and its videos, the skin screen, a pause, the
        // tutorial's screen) runs unseen, many frames at a time, so that the show is all climbing.
        for (int n = 0; n < kUnseenFramesPerFrame && !shown && !over; ++n) {
            float dt = seconds;
            if (d.player)
                dt = d.player->beforeFrame();
            else
                d.bot.beforeFrame(rt, dt);
            // Judged once the frame has run, so that the frame a run is lost in is not seen. (One
            // reference caught, so that the frame's callback is not put on the heap.)
            rt.step(dt, [&look] {
                look.shown = climbing(look.rt);
                if (look.shown) look.draw(look.rt);
            });
            over = (d.player && d.player->done()) || rt.device().quitRequested();
        }
        const GameSceneParts* parts = currentGameScene(rt);
        Attract& shown = gameLaunch(game_).values.attract;
        shown.score = parts && parts->character ? parts->character->score : 0;
        shown.frame = rt.time().frameCount();
    });
    if (!shown) draw(game_);  // the intro as it stands, until the demo climbs
    if (pressed_) {
        stop();
        Log::info("Attract mode over: the intro is yours");
    } else if (over) {
        // Once more from the start, for as long as nobody comes.
        stop();
        start(true);
    }
    return true;
}

}  // namespace mw
