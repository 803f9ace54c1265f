#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/scene/runtime.h"

namespace mw {
namespace {

// A process-wide singleton as the game writes them: the first copy lives on across loads, a
// later copy destroys its own object at creation.
class Keeper : public Component {
public:
    static inline Keeper* instance = nullptr;
    // Counts the copies that destroy themselves too, so a test can tell that a second one was
    // really made.
    static inline int creations = 0;
    void onCreate() override {
        ++creations;
        if (instance) {
            // Leaving here skips keepAlive, so the later copy's object stays in the scene, and
            // instance still points to the first.
            object().destroy();
            return;
        }
        instance = this;
        object().keepAlive();
    }
    ~Keeper() override {
        // A later copy is destroyed while the first lives on, so only the registered one may clear
        // the pointer.
        if (instance == this) instance = nullptr;
    }
};

class Lifecycle : public CopyableComponent<Lifecycle> {
public:
    // Not owned. It has to be set before creation runs, because the callbacks write through it.
    std::vector<std::string>* log = nullptr;
    SceneObject* wired = nullptr;  // scene data: another object
    // The suffix records whether the scene's wiring was already in place at the moment of
    // creation.
    void onCreate() override { log->push_back("create " + object().name() + (wired ? " wired" : "")); }
    void onFirstFrame() override { log->push_back("first " + object().name()); }
    void onFrame() override { log->push_back("frame " + object().name()); }
    void onDisable() override { log->push_back("disable " + object().name()); }
};

struct SceneFixture : ::testing::Test {
    Runtime rt;
    std::vector<std::string> log;
    void SetUp() override {
        // Statics outlive a test: a count left by an earlier one would upset the check for exactly
        // two creations.
        Keeper::instance = nullptr;
        Keeper::creations = 0;
        // The builder runs again on a reload, which is how a second "store" and a new "a" come
        // about.
        rt.registerScene(0, [this](Scene& s) {
            s.createObject("store").addComponent<Keeper>();
            SceneObject& a = s.createObject("a");
            SceneObject& b = s.createObject("b");
            auto& l = a.addComponent<Lifecycle>();
            l.log = &log;
            l.wired = &b;  // wired before creation runs
            s.createObject("hidden").setActive(false);
        });
    }
};

TEST_F(SceneFixture, CreationWaitsForTheWholeSceneThenFirstFrameThenFrames) {
    rt.loadSceneNow(0);
    rt.step(0.016f);
    rt.step(0.016f);
    // Two steps give two frames but one first-frame call, which comes before the frame call of the
    // same step. Nothing is logged for "hidden" or "b", which carry no Lifecycle.
    EXPECT_EQ(log, (std::vector<std::string>{"create a wired", "first a", "frame a", "frame a"}));
}

TEST_F(SceneFixture, LoadRemovesAllButKeptAliveAndASecondSingletonDestroysItself) {
    rt.loadSceneNow(0);
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    rt.loadScene(0);  // reload: happens at the start of the next frame
    // The old scene has to stay whole until the step, so code that asks for a reload can finish
    // its frame.
    EXPECT_NE(rt.scene().find("a"), nullptr);
    rt.step(0.016f);
    EXPECT_EQ(Keeper::instance, first);
    // One creation from the first load and one from the reload, whose copy then gave way.
    EXPECT_EQ(Keeper::creations, 2);
    // The first store lives among the kept-alive objects; the copy's object is gone.
    EXPECT_EQ(rt.keptAlive().roots().size(), 1u);
    // Null here needs both things: the first store has moved out of the scene, and the copy's
    // destroyed object is gone by the end of the step.
    EXPECT_EQ(rt.scene().find("store"), nullptr);
    EXPECT_EQ(log.front(), "create a wired");
    EXPECT_NE(std::find(log.begin(), log.end(), "disable a"), log.end());
    // One "a" in the new scene, the old one destroyed.
    int as = 0;
    // Counted over the whole scene, because find returns a single object and would not show a
    // leftover twin.
    rt.scene().forEachObject([&](SceneObject& o) { as += o.name() == "a"; });
    EXPECT_EQ(as, 1);
}

TEST_F(SceneFixture, ActivationCreatesLateAndDeactivationDisables) {
    rt.loadSceneNow(0);
    SceneObject* hidden = rt.scene().find("hidden");
    // Added while its object is inactive, so creation is held back, even through a whole step.
    auto& l = hidden->addComponent<Lifecycle>();
    l.log = &log;
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "create hidden"), 0);
    hidden->setActive(true);
    // Checked before any further step: creation runs inside setActive itself, as the disable call
    // does below.
    EXPECT_EQ(std::count(log.begin(), log.end(), "create hidden"), 1);
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame hidden"), 1);
    hidden->setActive(false);
    EXPECT_EQ(log.back(), "disable hidden");
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame hidden"), 1);  // no frames while inactive
}

// A component with a first frame only (the frames then leave it out), that may run while paused.
class FirstFrameOnly : public Component {
public:
    std::vector<std::string>* log = nullptr;
    bool whilePaused = false;
    void onFirstFrame() override { log->push_back("first " + object().name()); }
    bool runsWhilePaused() const override { return whilePaused; }
};

TEST_F(SceneFixture, AStartWaitsOutThePauseWhileOthersStartAndQuietOnesDropOut) {
    rt.loadSceneNow(0);
    rt.scene().createObject("quiet").addComponent<FirstFrameOnly>().log = &log;
    rt.step(0.016f);
    rt.setPaused(true);
    log.clear();
    SceneObject& late = rt.scene().createObject("late");
    late.setActive(false);
    late.addComponent<Lifecycle>().log = &log;
    late.setActive(true);
    auto& card = rt.scene().createObject("card").addComponent<FirstFrameOnly>();
    card.log = &log;
    card.whilePaused = true;
    rt.step(0.016f);
    rt.step(0.016f);
    // Only what runs while paused starts; the rest waits, whatever started meanwhile.
    EXPECT_EQ(log, (std::vector<std::string>{"create late", "first card"}));
    rt.setPaused(false);
    rt.step(0.016f);
    rt.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"create late", "first card", "first late", "frame a",
                                             "frame late", "frame a", "frame late"}));
}

TEST(Hierarchy, ChildrenByNameAndIndexAndWorldTransforms) {
    Runtime rt;
    rt.registerScene(0, [](Scene& s) {
        SceneObject& canvas = s.createObject("canvas");
        canvas.transform().setLocalScale({1 / 192.0f, 1 / 192.0f});
        canvas.transform().setLocalPosition({1, 2, 0});
        SceneObject& bar = canvas.createChild("bar");
        bar.transform().setLocalPosition({192, 384, 0});
        bar.createChild("img1");
        bar.createChild("img2");
    });
    rt.loadSceneNow(0);
    SceneObject* bar = rt.scene().find("bar");
    ASSERT_NE(bar, nullptr);
    // Children are indexed in the order they were made, from 0, and an index past the last gives
    // null.
    EXPECT_EQ(bar->child(1)->name(), "img2");
    EXPECT_EQ(bar->child(2), nullptr);
    EXPECT_EQ(bar->findChild("img1"), bar->child(0));
    EXPECT_EQ(bar->findChild("exp1"), nullptr);
    // The canvas shrinks the local place by 192 and then shifts it: 1 + 192/192 = 2 and 2 +
    // 384/192 = 4.
    Vec3 w = bar->worldPosition();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    bar->setWorldPosition({-3, 7.5f, 0});
    // The way back: -3 less the canvas's 1 is -4, times 192 is -768. The tolerance is wider
    // because the local values run to hundreds.
    EXPECT_NEAR(bar->localPosition().x, -4 * 192, 1e-2);
    EXPECT_NEAR(bar->worldPosition().y, 7.5f, 1e-5);

    SceneObject* canvas = rt.scene().find("canvas");
    // Only the parent changes here, after the child's world place has been read, so a value kept
    // from that reading must not be returned.
    canvas->transform().setLocalRotation(90);
    w = bar->worldPosition();
    EXPECT_NEAR(w.x, 1 - 5.5f, 1e-4);  // local (-768, 1056) scaled to (-4, 5.5), turned a quarter
    EXPECT_NEAR(w.y, 2 - 4, 1e-4);
    EXPECT_NEAR(bar->transform().worldRotation(), 90, 1e-5);
    EXPECT_NEAR(bar->transform().worldScale().x, 1 / 192.0f, 1e-7);
}

TEST(Hierarchy, TemplateCopiesAreDeepAndLive) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* prefab = nullptr;
    rt.registerScene(0, [&](Scene& s) {
        prefab = &s.createTemplate("JUMPER");
        prefab->setTag("jumper");
        prefab->addComponent<Lifecycle>().log = &log;
        prefab->createChild("shine").addComponent<Lifecycle>().log = &log;
        s.createObject("column");
    });
    rt.loadSceneNow(0);
    EXPECT_TRUE(log.empty());  // a template is never live
    SceneObject& copy = instantiate(*prefab, rt.scene().find("column"));
    // Renamed after instantiate, yet the log says "create JUMPER": creation ran inside that call,
    // under the template's name, parent before child. The later frame entry carries the new name.
    copy.setName("JUMPER (0)");
    EXPECT_EQ(copy.tag(), "jumper");
    ASSERT_NE(copy.findChild("shine"), nullptr);
    EXPECT_NE(copy.findChild("shine")->getComponent<Lifecycle>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"create JUMPER", "create shine"}));
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame JUMPER (0)"), 1);
    EXPECT_EQ(rt.scene().find("JUMPER"), nullptr);  // the template is not in the hierarchy
}

// Kinds of component for the lookups: a base and one derived from it, and a few unrelated ones.
struct Shape : Component {};
struct Round : Shape {};
template <int N>
struct Kind : Component {};

// Looks for its neighbours while the object's components go, newest first.
struct Neighbour : Component {
    Shape** seen = nullptr;
    ~Neighbour() override { *seen = object().getComponent<Shape>(); }
};

TEST(Hierarchy, ComponentLookupsFollowAttachingAndFindADerivedOneByItsBase) {
    Runtime rt;
    rt.registerScene(0, [](Scene& s) { s.createObject("ball"); });
    rt.loadSceneNow(0);
    SceneObject& ball = *rt.scene().find("ball");
    // Asked for before they exist, more kinds than the object keeps answers for.
    EXPECT_EQ(ball.getComponent<Shape>(), nullptr);
    EXPECT_EQ(ball.getComponent<Round>(), nullptr);
    EXPECT_EQ(ball.getComponent<Kind<1>>(), nullptr);
    EXPECT_EQ(ball.getComponent<Kind<2>>(), nullptr);
    EXPECT_EQ(ball.getComponent<Kind<3>>(), nullptr);
    auto& round = ball.addComponent<Round>();
    auto& k2 = ball.addComponent<Kind<2>>();
    for (int pass = 0; pass < 2; ++pass) {  // the first search, then the kept answers
        EXPECT_EQ(ball.getComponent<Shape>(), &round);
        EXPECT_EQ(ball.getComponent<Round>(), &round);
        EXPECT_EQ(ball.getComponent<Kind<1>>(), nullptr);
        EXPECT_EQ(ball.getComponent<Kind<2>>(), &k2);
        EXPECT_EQ(ball.getComponent<Kind<3>>(), nullptr);
        EXPECT_EQ(ball.getComponent<Component>(), &round);
    }
    auto& k1 = ball.addComponent<Kind<1>>();
    EXPECT_EQ(ball.getComponent<Kind<1>>(), &k1);
    EXPECT_EQ(ball.getComponent<Shape>(), &round);  // the first one attached still comes first

    // Newest first: the neighbour goes first and still finds the shape; the shape's own lookup
    // afterwards must not find what has gone.
    Shape* seenByFirst = reinterpret_cast<Shape*>(1);
    Shape* seenBySecond = reinterpret_cast<Shape*>(1);
    {
        SceneObject& pair = rt.scene().createObject("pair");
        pair.addComponent<Neighbour>().seen = &seenBySecond;
        Round& shape = pair.addComponent<Round>();
        pair.addComponent<Neighbour>().seen = &seenByFirst;
        EXPECT_EQ(pair.getComponent<Shape>(), &shape);
        pair.destroy();
        rt.step(0.016f);
        EXPECT_EQ(seenByFirst, &shape);
    }
    EXPECT_EQ(seenBySecond, nullptr);
}

// The hierarchy's answers worked out the long way, from the local values alone.
bool liveTheLongWay(const SceneObject& o) {
    if (o.isTemplate()) return false;
    // The walk starts at the object itself, so its own flag counts as much as an ancestor's.
    for (const SceneObject* a = &o; a; a = a->parent())
        if (!a->activeSelf() || a->destroyed()) return false;
    return true;
}

// A local position is in the parent's frame, so each ancestor in turn carries it one frame up;
// past the root it is a world position.
Vec3 worldTheLongWay(const SceneObject& o) {
    Vec3 p = o.localPosition();
    for (const SceneObject* a = o.parent(); a; a = a->parent()) p = a->transform().toParentFrame(p);
    return p;
}

// Kept active flags and world transforms must follow every kind of change, however the changes
// are mixed: a long random run of them, checked against the long way after each one.
TEST(Hierarchy, KeptActiveFlagsAndWorldPlacesFollowEveryChange) {
    Runtime rt;
    SceneObject* prefab = nullptr;
    rt.registerScene(0, [&](Scene& s) {
        prefab = &s.createTemplate("JUMPER");
        prefab->createChild("shine");
        s.createObject("root").createChild("a").createChild("b");
    });
    rt.loadSceneNow(0);
    EXPECT_FALSE(prefab->activeInHierarchy());
    EXPECT_FALSE(prefab->findChild("shine")->activeInHierarchy());

    // A fixed seed repeats the same run, so the step named in a failure can be reached again.
    std::mt19937 rng(13);
    auto pick = [&](const std::vector<SceneObject*>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        // Gathered afresh each step, since the step before may have made or destroyed objects.
        std::vector<SceneObject*> all;
        rt.scene().forEachObject([&](SceneObject& o) { all.push_back(&o); });
        SceneObject* o = pick(all);
        // Reading some world values between changes keeps parts of the hierarchy worked out.
        for (int r = 0; r < 3; ++r) (void)pick(all)->worldPosition();
        switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
            case 0:
                o->setActive(!o->activeSelf());
                break;
            case 1: {
                SceneObject* to = pick(all);
                bool under = false;  // never under itself
                // Climbs from the new parent; meeting o means the move would close a loop, so o
                // goes to the top level instead.
                for (SceneObject* a = to; a; a = a->parent()) under |= a == o;
                o->setParent(under ? nullptr : to);
                break;
            }
            case 2:
                o->setLocalPosition({real(-5, 5), real(-5, 5), real(-1, 1)});
                break;
            case 3:
                o->transform().setLocalRotation(real(-180, 180));
                break;
            case 4:
                // The range stays clear of zero: under a zero scale a world place could not be
                // turned back into a local one.
                o->transform().setLocalScale({real(0.25f, 2), real(0.25f, 2)});
                break;
            case 5:
                o->setWorldPosition({real(-5, 5), real(-5, 5), 0});
                break;
            case 6:
                o->transform().setWorldRotation(real(-90, 90));
                break;
            case 7:
                o->createChild("made " + std::to_string(made++));
                break;
            case 8:
                // Held to every fourth step, this gives about 17 destroy calls in 600 steps,
                // against about 67 new children.
                if (step % 4 == 0) o->destroy();
                break;
        }
        all.clear();
        rt.scene().forEachObject([&](SceneObject& x) { all.push_back(&x); });
        for (SceneObject* x : all) {
            SCOPED_TRACE("step " + std::to_string(step) + ", " + x->name());
            ASSERT_EQ(x->activeInHierarchy(), liveTheLongWay(*x));
            const Vec3 w = x->worldPosition(), want = worldTheLongWay(*x);
            // The allowance grows with the value, as float rounding does: about 0.002 at 1, about
            // 0.1 at 100.
            ASSERT_NEAR(w.x, want.x, 1e-3f * (1 + std::abs(want.x)));
            ASSERT_NEAR(w.y, want.y, 1e-3f * (1 + std::abs(want.y)));
            ASSERT_NEAR(w.z, want.z, 1e-4f);
            float rotation = x->transform().localRotation();
            Vec2 scale = x->transform().localScale();
            for (const SceneObject* a = x->parent(); a; a = a->parent()) {
                rotation += a->transform().localRotation();
                scale = {scale.x * a->transform().localScale().x, scale.y * a->transform().localScale().y};
            }
            // Compared with the plain sum, so world rotation must not wrap: 170 under 170 is 340,
            // not -20.
            ASSERT_NEAR(x->transform().worldRotation(), rotation, 1e-2f);
            ASSERT_NEAR(x->transform().worldScale().x, scale.x, 1e-4f * (1 + scale.x));
            ASSERT_NEAR(x->transform().worldScale().y, scale.y, 1e-4f * (1 + scale.y));
        }
    }
    // A copy of the template is live, the template stays out.
    SceneObject& copy = instantiate(*prefab, rt.scene().find("root"));
    // The random run may have left "root" inactive, so the answer is worked out, not taken to be
    // true.
    EXPECT_EQ(copy.activeInHierarchy(), liveTheLongWay(copy));
    // The child's own flag is still on, so its answer has to match its parent's.
    EXPECT_EQ(copy.findChild("shine")->activeInHierarchy(), liveTheLongWay(copy));
    EXPECT_FALSE(prefab->findChild("shine")->activeInHierarchy());
}

}  // namespace
}  // namespace mw
