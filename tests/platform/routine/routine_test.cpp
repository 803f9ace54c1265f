/*
 * Checks when routines resume and what ends them, by reading the order and number of entries in a
 * trace. The fixture owns the trace; the Tracer component and its routines append to it through a
 * pointer. Each test starts routines on the Tracer, steps the runtime by 0.1 s frames and compares
 * the entries. A routine's first pass runs inside startRoutine, so its entries come before those
 * of the first frame.
 */
#include "platform/routine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/log.h"
#include "platform/scene/runtime.h"

namespace mw {
namespace {

constexpr float kFrame = 0.1f;

// A component whose routines write what they did into a shared trace.
class Tracer : public Component {
public:
    std::vector<std::string>* trace = nullptr;
    int frames = 0;
    void onFrame() override {
        ++frames;
        trace->push_back("frame");
    }

    Routine TwoSteps() {
        trace->push_back("first pass");
        co_await waitFrame();
        trace->push_back("second pass");
    }
    Routine GameSeconds(float s) {
        co_await waitSeconds(s);
        trace->push_back("game wait over");
    }
    Routine RealSeconds(float s) {
        co_await waitRealSeconds(s);
        trace->push_back("real wait over");
    }
    Routine EndOfFrame() {
        co_await waitEndOfFrame();
        trace->push_back("end of frame");
    }
    Routine Forever() {
        for (;;) {
            trace->push_back("tick");
            co_await waitFrame();
        }
    }
    RoutineHandle self;
    // The wait must come first: the first pass runs before startRoutine has returned the handle
    // that the test stores in self. By the second pass self is set. Stopping from inside does not
    // cut the running pass short; it goes on to its next co_await and is not resumed from there.
    Routine StopsItself() {
        co_await waitFrame();
        trace->push_back("before stop");
        self.stop();
        trace->push_back("after stop, same pass");
        co_await waitFrame();
        trace->push_back("never");
    }
    Routine Throws() {
        co_await waitFrame();
        throw std::runtime_error("boom");
    }
};

struct RoutineFixture : ::testing::Test {
    Runtime rt;
    std::vector<std::string> trace;
    Tracer* tracer = nullptr;
    SceneObject* holder = nullptr;

    void SetUp() override {
        rt.registerScene(0, [this](Scene& s) {
            holder = &s.createObject("holder");
            tracer = &holder->addComponent<Tracer>();
            // Must be set before the first frame, since onFrame writes through the pointer without
            // a null check.
            tracer->trace = &trace;
        });
        rt.registerScene(1, [](Scene& s) { s.createObject("other"); });
        rt.loadSceneNow(0);
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), what));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step(kFrame);
    }
};

TEST_F(RoutineFixture, FirstPassRunsAtOnceUpToItsFirstWait) {
    tracer->startRoutine(tracer->TwoSteps());
    EXPECT_EQ(trace, std::vector<std::string>{"first pass"});
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first pass", "frame", "second pass"}));
}

TEST_F(RoutineFixture, GameWaitsStretchUnderTimeScaleRealWaitsDoNot) {
    // A 0.1 s frame now adds 0.01 s of game time, so a 0.5 s game wait takes about 50 frames and a
    // real one about 5.
    rt.time().setTimeScale(0.1f);
    tracer->startRoutine(tracer->GameSeconds(0.5f));
    tracer->startRoutine(tracer->RealSeconds(0.5f));
    frames(6);  // 0.6 s real, 0.06 s of game time
    EXPECT_EQ(count("real wait over"), 1);
    EXPECT_EQ(count("game wait over"), 0);
    frames(44);  // 5 s real, 0.5 s game
    EXPECT_EQ(count("game wait over"), 1);
}

TEST_F(RoutineFixture, EndOfFrameWaitResumesAfterEveryFrameStep) {
    SceneObject& second = rt.scene().createObject("second");
    auto& other = second.addComponent<Tracer>();
    other.trace = &trace;
    frames(1);
    trace.clear();
    tracer->startRoutine(tracer->EndOfFrame());
    frames(1);
    // One "frame" comes from each of the two Tracers. Resuming between their onFrame calls would
    // put "end of frame" in the middle.
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "frame", "end of frame"}));
}

TEST_F(RoutineFixture, StoppingFromOutsideInsideAndAfterTheEnd) {
    RoutineHandle h = tracer->startRoutine(tracer->Forever());
    frames(2);
    h.stop();
    frames(2);
    // One tick from startRoutine and one from each of the two frames before the stop; the two
    // frames after it add none.
    EXPECT_EQ(count("tick"), 3);
    EXPECT_FALSE(h.running());

    tracer->self = tracer->startRoutine(tracer->StopsItself());
    frames(2);
    EXPECT_EQ(count("after stop, same pass"), 1);
    EXPECT_EQ(count("never"), 0);

    RoutineHandle done = tracer->startRoutine(tracer->TwoSteps());
    frames(2);
    done.stop();  // finished: harmless
    done.stop();
    RoutineHandle{}.stop();
    EXPECT_EQ(rt.routines().count(), 0u);
}

TEST_F(RoutineFixture, RoutineEndsWithItsObject) {
    tracer->startRoutine(tracer->Forever());
    frames(1);
    holder->destroy();
    frames(3);
    EXPECT_EQ(count("tick"), 2);  // first pass and one frame; destroying stops it at once
    EXPECT_EQ(rt.routines().count(), 0u);
}

TEST_F(RoutineFixture, RoutineEndsWithItsScene) {
    tracer->startRoutine(tracer->Forever());
    rt.loadScene(1);
    frames(3);
    // The tick is from the first pass: the scene change takes effect before the routine would
    // resume. The trace can still be read because it belongs to the fixture, not to the old scene.
    EXPECT_EQ(count("tick"), 1);
    EXPECT_EQ(rt.routines().count(), 0u);
}

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutineWithAWarning) {
    LogCapture log;
    tracer->startRoutine(tracer->Throws());
    tracer->startRoutine(tracer->Forever());
    frames(3);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "A timed routine ended with an error: boom"));
    // The first pass and three frames give four ticks, so the throw in the first frame cost the
    // other routine no pass.
    EXPECT_EQ(count("tick"), 4);
    EXPECT_EQ(rt.routines().count(), 1u);
}

}  // namespace
}  // namespace mw
