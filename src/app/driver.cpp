/*
 * Plays script commands against a game runtime, turning each into input calls, frames, clock
 * changes, object clicks or output. Two paths lead to execute(): run() goes straight through a
 * list, while advance() works off the queued script and spreads its frames and seconds commands
 * over several calls. Both end in frame(), which wraps one game step in the bot and the hooks.
 * They share finished_: once frame() or a quit command sets it, the frame loops stop and execute()
 * refuses further commands.
 */
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay.h"
#include "app/log_output.h"
#include "app/offscreen_screenshot.h"
#include "app/termination.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"

namespace mw {

using Kind = ScriptCommand::Kind;

Driver::Driver(Runtime& runtime, Autoplay& autoplay, DriverOptions options, std::ostream& out)
    : runtime_(runtime), autoplay_(autoplay), options_(options), out_(out) {
    runtime_.input().setScreenSize(options_.screenWidth, options_.screenHeight);
}

// Defined here because the header only forward-declares OffscreenScreenshot, and unique_ptr needs
// the complete type to delete it.
Driver::~Driver() = default;

void Driver::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        if (finished_) break;
        if (!execute(command)) {
            noteStop(command);
            break;
        }
    }
}

// A quit command is an expected end and stays silent; any other command that ends the run is
// logged with its script line, so a script cut short can be told from one that finished.
void Driver::noteStop(const ScriptCommand& command) {
    if (command.kind != Kind::Quit)
        Log::info("script stopped at line " + std::to_string(command.line) + ": the game quit");
}

void Driver::queue(const std::vector<ScriptCommand>& commands) {
    // What already ran is dropped, so a long session of queued scripts does not grow.
    script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(next_));
    // next_ is an index into script_, so it must return to zero once the commands before it are
    // erased. The frames left of a command in progress live in pendingFrames_, outside the vector,
    // and still run before the added commands.
    next_ = 0;
    script_.insert(script_.end(), commands.begin(), commands.end());
}

// Alternates between paying off pendingFrames_ and fetching the next command. Commands other than
// frames and seconds go through execute() even when the budget is used up, so the call returns
// true only when it meets frames it can't pay for.
bool Driver::advance(std::int64_t frameBudget, const std::function<void()>& render) {
    while (!finished_) {
        if (pendingFrames_ > 0) {
            if (frameBudget <= 0) return true;
            const std::int64_t n = std::min(pendingFrames_, frameBudget);
            // Only the frame that empties the budget is drawn. With 5 frames pending and a budget
            // of 2, two run, the second is drawn and 3 stay pending. With 1 pending and a budget
            // of 2, that one runs undrawn and the remaining 1 goes to the next frames command.
            const bool drawLast = n == frameBudget;
            for (std::int64_t i = 0; i < n && !finished_; ++i)
                frame(drawLast && i + 1 == n ? render : nullptr);
            pendingFrames_ -= n;
            frameBudget -= n;
            if (finished_) {
                Log::info("script stopped at line " + std::to_string(pendingLine_) + ": the game quit");
                pendingFrames_ = 0;
            }
            continue;
        }
        if (next_ >= script_.size()) return false;
        const ScriptCommand& command = script_[next_++];
        if (command.kind == Kind::Frames || command.kind == Kind::Seconds) {
            pendingFrames_ = framesOf(command);
            pendingLine_ = command.line;
        } else if (!execute(command)) {
            noteStop(command);
        }
    }
    return false;
}

void Driver::frame(const std::function<void()>& render) {
    auto dt = static_cast<float>(options_.frameTime);
    // The bot acts first and gets the fixed frame time; the before hook may then replace dt, and
    // the step runs with the replaced value.
    if (autoplay_.enabled()) autoplay_.beforeFrame(runtime_, dt);
    if (hooks_.before) dt = hooks_.before(dt);
    const auto draw = [&render](Runtime&) {
        if (render) render();
    };
    // When the instead hook returns true it has run the frame itself, so this runtime is not
    // stepped.
    if (!(hooks_.instead && hooks_.instead(dt, draw))) runtime_.step(dt, render);
    if (hooks_.after) hooks_.after();
    // Checked after the after hook, so that hook also sees the frame in which the game quits.
    if (runtime_.device().quitRequested()) finished_ = true;
    if (terminationRequested() && !finished_) {
        finished_ = true;
        Log::info("Asked to stop: the run ends as a quit");
    }
    // Nobody reads what the run says any more (its pipe was closed): it ends as a quit.
    if (out_.fail()) finished_ = true;
}

std::int64_t Driver::framesOf(const ScriptCommand& c) const {
    // At 1/60 second per frame, 0.02 seconds is 1.2 frames and becomes 2, while a quotient a hair
    // above 60 stays 60 thanks to the small subtraction.
    if (c.kind == Kind::Frames) return c.frames;
    // Whole frames covering S seconds (a hair of rounding does not add a frame).
    const double frames = std::ceil(c.seconds / options_.frameTime - 1e-6);
    // Negative times give zero frames, and the upper bound keeps the value within what the integer
    // cast can hold.
    return static_cast<std::int64_t>(std::clamp(frames, 0.0, 1e12));
}

void Driver::runFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n && !finished_; ++i) frame();
}

bool Driver::execute(const ScriptCommand& c) {
    if (finished_) return false;
    Input& input = runtime_.input();
    // This comes before the command tap, so a press taken here is not reported there. Returning
    // true lets the script carry on with its next command.
    if ((c.kind == Kind::Click || c.kind == Kind::Toggle) && hooks_.takesPress && hooks_.takesPress()) {
        Log::info(commandWords(c) + ": the press ends the attract mode and goes no further");
        return true;
    }
    // Told before the command runs, and so even when a click then finds nothing to press. Empty
    // words mark commands that go through the input or the driver itself.
    if (commandTap_) {
        const std::string words = commandWords(c);
        if (!words.empty()) commandTap_(words);
    }
    switch (c.kind) {
        case Kind::Frames:
        case Kind::Seconds:
            runFrames(framesOf(c));
            break;
        case Kind::Press:
            input.pointerDown({c.x, c.y});
            break;
        case Kind::Move:
            input.pointerMove({c.x, c.y});
            break;
        case Kind::Release:
            // The script gives no position for a release, so the pointer goes up where the input
            // last had it.
            input.pointerUp(input.pointer());
            break;
        case Kind::Tap:
            input.pointerDown({c.x, c.y});
            // One frame runs with the pointer held and another after it is lifted, so the game
            // steps through both states. If the first ends the run, the pointer is still lifted
            // but the second doesn't run.
            runFrames(1);
            input.pointerUp({c.x, c.y});
            runFrames(1);
            break;
        case Kind::Back:
            input.backKey();
            break;
        case Kind::Click:
            click(c.name);
            break;
        case Kind::Toggle:
            toggle(c.name, c.on);
            break;
        case Kind::Autoplay:
            autoplay_.setEnabled(c.on);
            break;
        case Kind::Clock:
            runtime_.clock().advance(c.seconds);
            break;
        case Kind::Ads:
            if (adsHook_)
                adsHook_(c.words);
            else
                Log::info(runtime_.ads().steer(c.words));
            break;
        case Kind::State:
            printState();
            break;
        case Kind::Screenshot:
            if (screenshotHook_) {
                screenshotHook_(c.name);
                break;
            }
            // Made on the first request and kept, so later screenshots of the run share one
            // renderer.
            if (!screenshots_)
                screenshots_ =
                    std::make_unique<OffscreenScreenshot>(options_.screenWidth, options_.screenHeight);
            if (hooks_.onScreen)
                hooks_.onScreen([&](Runtime& shown) { screenshots_->capture(shown, c.name); });
            else
                screenshots_->capture(runtime_, c.name);
            break;
        case Kind::Quit:
            finished_ = true;
            break;
        case Kind::Key:
        case Kind::Pad: {
            // The same calls the window makes for a real key or button.
            auto feed = [&](bool down) {
                if (c.kind == Kind::Key)
                    input.key(static_cast<Key>(c.code), down);
                else
                    input.padButton(static_cast<PadButton>(c.code), down);
            };
            // Like a tap, a full stroke is held for one frame and released for another; a lone
            // down or up runs no frame, leaving the script to decide how long it lasts.
            if (c.stroke == ScriptCommand::Stroke::PressAndRelease) {
                feed(true);
                runFrames(1);
                feed(false);
                runFrames(1);
            } else {
                feed(c.stroke == ScriptCommand::Stroke::Down);
            }
            break;
        }
        case Kind::PadStick:
            input.padStick({c.x, c.y});
            break;
        case Kind::Focus:
            input.focus(c.on);
            break;
    }
    // Also false when a frame run inside the command ended the game, which is how the callers
    // learn to stop.
    return !finished_;
}

void Driver::click(const std::string& name) {
    SceneObject* object = runtime_.findActive(name);
    if (!object) {
        // The second lookup only picks the message: an inactive object is ordinary game state and
        // logged as info, while an unknown name probably means a mistake in the script and gets a
        // warning.
        if (runtime_.find(name))
            Log::info("click " + name + ": the object is not active, nothing happens");
        else
            Log::warning("click " + name + ": there is no object of that name");
        return;
    }
    // The button is looked for first, so an object holding both a button and a toggle is clicked
    // as a button.
    if (Button* button = object->getComponent<Button>()) {
        if (!button->interactable)
            Log::info("click " + name + ": the button is not interactable, nothing happens");
        else if (!button->click())
            Log::info("click " + name + ": the button did nothing");
        return;
    }
    if (Toggle* t = object->getComponent<Toggle>()) {
        if (!t->interactable)
            Log::info("click " + name + ": the toggle is not interactable, nothing happens");
        else if (!t->click())
            Log::info("click " + name + ": the toggle did nothing");
        return;
    }
    Log::warning("click " + name + ": the object has no button");
}

void Driver::toggle(const std::string& name, bool on) {
    const std::string command = "toggle " + name + (on ? " on" : " off");
    SceneObject* object = runtime_.findActive(name);
    if (!object) {
        if (runtime_.find(name))
            Log::info(command + ": the object is not active, nothing happens");
        else
            Log::warning(command + ": there is no object of that name");
        return;
    }
    Toggle* t = object->getComponent<Toggle>();
    if (!t) {
        Log::warning(command + ": the object has no toggle");
        return;
    }
    if (!t->interactable) {
        Log::info(command + ": the toggle is not interactable, nothing happens");
        return;
    }
    // Sets the state the script names instead of flipping it as click() does, so the script
    // needn't know the current one.
    t->setIsOn(on);
}

void Driver::printState() {
    // The description is folded to a single line so that a reader can take the output line by
    // line, and the flush hands it over at once.
    out_ << "STATE " << singleLine(describeState(runtime_)) << '\n';
    out_.flush();
}

std::string commandWords(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Click:
            return "click " + c.name;
        case Kind::Toggle:
            return "toggle " + c.name + (c.on ? " on" : " off");
        case Kind::Clock: {
            char number[40];
            // The sign is always written, and 17 significant digits are enough for a double to
            // read back exactly: 61.5 gives "+61.5". The longest result is about 24 characters,
            // well inside the buffer.
            std::snprintf(number, sizeof number, "%+.17g", c.seconds);
            return std::string("clock ") + number;
        }
        case Kind::Ads: {
            std::string words = "ads";
            for (const std::string& w : c.words) words += " " + w;
            return words;
        }
        case Kind::State:
            return "state";
        default:
            // Input reaches the game through its input, where it is seen on its own.
            return {};
    }
}

std::vector<ScriptCommand> defaultHeadlessScript() {
    // At the default frame time this is 3600 frames followed by one state line.
    return parseScript("seconds 60\nstate\n").commands;
}

}  // namespace mw
