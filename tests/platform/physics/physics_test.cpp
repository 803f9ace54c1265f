#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace mw {
namespace {

constexpr float kStep = 0.02f;     // one frame of this length runs exactly one physics step
constexpr float kCanvas = 192.0f;  // canvas units in a world unit

// Writes down every contact call its object gets, as "solid:other" or "trigger:other".
class Recorder : public CopyableComponent<Recorder> {
public:
    std::vector<std::string> hits;
    std::vector<float> heights;  // the object's world y at each call
    std::function<void(SceneObject& other)> react;

    void onCollisionBegin(SceneObject& other) override { note("solid:", other); }
    void onTriggerBegin(SceneObject& other) override { note("trigger:", other); }

private:
    void note(const char* kind, SceneObject& other) {
        hits.push_back(kind + other.name());
        heights.push_back(object().worldPosition().y);
        if (react) react(other);
    }
};

class Physics : public ::testing::Test {
protected:
    Runtime rt;

    void load(std::function<void(Scene&)> build) {
        rt.registerScene(0, std::move(build));
        rt.loadSceneNow(0);
    }
    void frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
    SceneObject& find(const char* name) {
        SceneObject* o = rt.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Recorder& recorder(const char* name) { return *find(name).getComponent<Recorder>(); }
    Body& body(const char* name) { return *find(name).getComponent<Body>(); }

    // A ball of radius 0.25 at (x, y) and a floor 10 wide whose top is at y = 0.5.
    static SceneObject& ball(Scene& s, Vec2 at, SceneObject* parent = nullptr) {
        SceneObject& b = s.createObject("ball", parent);
        b.setWorldPosition({at.x, at.y, 0});
        b.addComponent<Body>();
        b.addComponent<Collider>(0.25f);
        b.addComponent<Recorder>();
        return b;
    }
    static SceneObject& floor(Scene& s, SceneObject* parent = nullptr) {
        SceneObject& f = s.createObject("floor", parent);
        f.setTag("floor");
        f.addComponent<Collider>(Vec2{10, 1});
        f.addComponent<Recorder>();
        return f;
    }
    static SceneObject& trigger(Scene& s, const char* name, Vec2 at, SceneObject* parent = nullptr) {
        SceneObject& t = s.createObject(name, parent);
        t.setWorldPosition({at.x, at.y, 0});
        t.addComponent<Collider>(Vec2{1, 0.25f}, true);
        t.addComponent<Recorder>();
        return t;
    }
};

using Hits = std::vector<std::string>;

TEST_F(Physics, SolidAndTriggerContactsReachBothObjectsAfterTheStep) {
    load([](Scene& s) {
        ball(s, {0, 3});
        trigger(s, "coin", {0, 1.8f});
        floor(s);
    });
    // Making a body inside the engine's step aborts the process: the calls must come after it.
    int spawned = 0;
    recorder("ball").react = [&](SceneObject&) {
        rt.scene().createObject("spark" + std::to_string(spawned++)).addComponent<Body>().gravityScale = 0;
    };
    frames(180);

    EXPECT_EQ(recorder("ball").hits, (Hits{"trigger:coin", "solid:floor"}));
    EXPECT_EQ(recorder("coin").hits, (Hits{"trigger:ball"}));
    EXPECT_EQ(recorder("floor").hits, (Hits{"solid:ball"}));
    EXPECT_EQ(spawned, 2);
    // At rest on the floor, and the object shows where the body is.
    EXPECT_NEAR(find("ball").worldPosition().y, 0.75f, 0.02f);
    EXPECT_NEAR(body("ball").velocity().y, 0, 0.01f);
    EXPECT_EQ(rt.physics().pendingContacts(), 0);
}

struct Removal {
    const char* name;
    std::function<void(SceneObject&)> remove;
};

class PhysicsRemoval : public Physics, public ::testing::WithParamInterface<Removal> {};

TEST_P(PhysicsRemoval, ContactsOfObjectsRemovedByAnEarlierCallAreSkipped) {
    // Two coins on the same spot begin touching the ball in the same step; the first call takes
    // both away, so the second contact is not dispatched.
    load([](Scene& s) {
        ball(s, {0, 3});
        trigger(s, "coinA", {0, 1.5f});
        trigger(s, "coinB", {0, 1.5f});
    });
    SceneObject* coins[] = {&find("coinA"), &find("coinB")};
    int coinCalls = 0;
    for (SceneObject* c : coins) c->getComponent<Recorder>()->react = [&](SceneObject&) { ++coinCalls; };
    recorder("ball").react = [&](SceneObject&) {
        for (SceneObject* c : coins) GetParam().remove(*c);
    };
    frames(120);
    EXPECT_EQ(recorder("ball").hits.size(), 1u);
    // Only the coin of the one dispatched contact may have heard of it (if it was called first).
    EXPECT_LE(coinCalls, 1);
    EXPECT_EQ(rt.physics().pendingContacts(), 0);
    if (std::string(GetParam().name) == "destroyed") {
        // Both coins are gone by now, and their engine bodies with them.
        EXPECT_EQ(rt.find("coinA"), nullptr);
        EXPECT_EQ(rt.physics().bodyCount(), 1);  // the ball's
    } else {
        EXPECT_EQ(rt.physics().fixtureCount(), 1);  // only the ball's
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsRemoval,
                         ::testing::Values(Removal{"deactivated", [](SceneObject& o) { o.setActive(false); }},
                                           Removal{"destroyed", [](SceneObject& o) { o.destroy(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, DestroyingTouchingObjectsLeavesNothingBehind) {
    load([](Scene& s) {
        ball(s, {0, 0.75f});
        floor(s);
        trigger(s, "coin", {0, 0.75f});
    });
    frames(10);
    ASSERT_EQ(rt.physics().fixtureCount(), 3);
    // Destroyed while touching, with contacts of this very step still to come.
    find("ball").destroy();
    find("coin").destroy();
    frames(10);
    EXPECT_EQ(rt.physics().bodyCount(), 1);
    EXPECT_EQ(rt.physics().fixtureCount(), 1);
    EXPECT_EQ(recorder("floor").hits, (Hits{"solid:ball"}));
}

enum class Hang { NotSimulated, ParentInactive };

class PhysicsHang : public Physics, public ::testing::WithParamInterface<Hang> {};

TEST_P(PhysicsHang, AHungBodyStaysStillAndResumesWithTheVelocityItIsGiven) {
    load([](Scene& s) {
        SceneObject& holder = s.createObject("holder");
        ball(s, {0, 5}, &holder);
        trigger(s, "coin", {0, 3});
    });
    frames(10, kStep);
    Body& b = body("ball");
    SceneObject& o = find("ball");
    ASSERT_LT(b.velocity().y, -1);
    if (GetParam() == Hang::NotSimulated) {
        b.setVelocity({0, 0});
        b.setSimulated(false);
    } else {
        find("holder").setActive(false);
    }
    const Vec3 hung = o.worldPosition();
    // A trigger moved onto the hanging body does not touch it.
    find("coin").setWorldPosition(hung);
    frames(60, kStep);
    EXPECT_EQ(o.worldPosition(), hung);
    if (GetParam() == Hang::NotSimulated) {
        EXPECT_EQ(b.velocity(), (Vec2{0, 0}));
    }
    find("coin").setWorldPosition({10, 10, 0});
    frames(1, kStep);

    b.setVelocity({3, 0});
    if (GetParam() == Hang::NotSimulated) {
        b.setSimulated(true);
    } else {
        find("holder").setActive(true);
    }
    frames(1, kStep);
    // One step: gravity first changes the velocity, then the velocity moves the body.
    EXPECT_NEAR(o.worldPosition().x - hung.x, 3 * kStep, 1e-5f);
    EXPECT_NEAR(o.worldPosition().y - hung.y, -9.81f * kStep * kStep, 1e-5f);
    EXPECT_NEAR(b.velocity().x, 3, 1e-5f);
    EXPECT_TRUE(recorder("ball").hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsHang, ::testing::Values(Hang::NotSimulated, Hang::ParentInactive));

struct ForceCase {
    float mass;
    bool dropShell;  // a collider taken off the body before the force
};

class PhysicsForce : public Physics, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForce, AForceThenAStepGivesFOverMTimesDt) {
    const ForceCase c = GetParam();
    load([c](Scene& s) {
        SceneObject& o = s.createObject("rocket");
        Body& b = o.addComponent<Body>();
        b.mass = c.mass;
        b.gravityScale = 0;
        o.addComponent<Collider>(Vec2{0.5f, 0.5f});
        o.createChild("shell").addComponent<Collider>(0.4f);
    });
    frames(2, kStep);
    if (c.dropShell) find("shell").setActive(false);
    frames(1, kStep);
    Body& b = body("rocket");
    ASSERT_EQ(b.velocity(), (Vec2{0, 0}));
    b.addForce({10, 30});
    frames(1, kStep);
    EXPECT_NEAR(b.velocity().x, 10 / c.mass * kStep, 1e-5f);
    EXPECT_NEAR(b.velocity().y, 30 / c.mass * kStep, 1e-5f);
    // Only the next step: the force is gone after it.
    frames(3, kStep);
    EXPECT_NEAR(b.velocity().y, 30 / c.mass * kStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsForce,
                         ::testing::Values(ForceCase{1, false}, ForceCase{2.5f, false},
                                           ForceCase{0.5f, true}));

struct ScaledCase {
    float x;
    bool lands;
};

class PhysicsScaled : public Physics, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(PhysicsScaled, AColliderUnderAScaledParentHasTheScaledSize) {
    // Both the floor (192 x 192 canvas units: one world unit) and the ball (radius 48: a quarter)
    // live under the world canvas.
    const float x = GetParam().x;
    load([x](Scene& s) {
        SceneObject& canvas = s.createObject("canvas");
        canvas.transform().setLocalScale({1 / kCanvas, 1 / kCanvas});
        SceneObject& f = s.createObject("floor", &canvas);
        f.addComponent<Collider>(Vec2{kCanvas, kCanvas});
        f.addComponent<Recorder>();
        SceneObject& b = s.createObject("ball", &canvas);
        b.setLocalPosition({x * kCanvas, 3 * kCanvas, 0});
        b.addComponent<Body>();
        b.addComponent<Collider>(48.f);
        b.addComponent<Recorder>();
    });
    frames(150);
    const float y = find("ball").worldPosition().y;
    if (GetParam().lands) {
        EXPECT_NEAR(y, 0.75f, 0.02f);  // floor top 0.5 plus the radius
        EXPECT_EQ(recorder("ball").hits, (Hits{"solid:floor"}));
    } else {
        EXPECT_LT(y, -3);
        EXPECT_TRUE(recorder("ball").hits.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsScaled,
                         ::testing::Values(ScaledCase{0, true}, ScaledCase{0.4f, true},
                                           ScaledCase{0.9f, false}));

struct MoveCase {
    float fromX, toX;
    bool hit;
};

class PhysicsMoved : public Physics, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsMoved, AColliderMovedByItsTransformIsHitWhereItNowIs) {
    const MoveCase c = GetParam();
    load([c](Scene& s) {
        ball(s, {0, 3});
        SceneObject& canvas = s.createObject("canvas");
        canvas.transform().setLocalScale({1 / kCanvas, 1 / kCanvas});
        SceneObject& gate = s.createObject("gate", &canvas);
        gate.setLocalPosition({c.fromX * kCanvas, 1.5f * kCanvas, 0});
        gate.addComponent<Collider>(Vec2{kCanvas, kCanvas / 4}, true);
        gate.addComponent<Recorder>();
    });
    frames(2);  // the gate is in the simulation where it started
    find("gate").setLocalPosition({c.toX * kCanvas, 1.5f * kCanvas, 0});
    frames(120);
    if (c.hit) {
        ASSERT_EQ(recorder("ball").hits, (Hits{"trigger:gate"}));
        EXPECT_EQ(recorder("gate").hits, (Hits{"trigger:ball"}));
        // Seen at the gate: a touch is reported within a step or two of falling into it.
        EXPECT_NEAR(recorder("ball").heights[0], 1.5f + 0.125f + 0.25f, 0.3f);
    } else {
        EXPECT_TRUE(recorder("ball").hits.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsMoved,
                         ::testing::Values(MoveCase{3, 0, true}, MoveCase{0, 3, false},
                                           MoveCase{0, 0.4f, true}));

enum class Off { Itself, Parent };

class PhysicsInactive : public Physics, public ::testing::WithParamInterface<Off> {};

TEST_P(PhysicsInactive, ADeactivatedColliderIsNotTouchedUntilItIsBack) {
    load([](Scene& s) {
        ball(s, {0, 3});
        SceneObject& ground = s.createObject("ground");
        floor(s, &ground);
    });
    frames(2);
    SceneObject& off = GetParam() == Off::Itself ? find("floor") : find("ground");
    off.setActive(false);
    frames(90);
    EXPECT_LT(find("ball").worldPosition().y, -2);
    EXPECT_TRUE(recorder("ball").hits.empty());
    EXPECT_TRUE(recorder("floor").hits.empty());

    // Back on, with the ball put above it again by the game.
    off.setActive(true);
    find("ball").setWorldPosition({0, 3, 0});
    body("ball").setVelocity({0, 0});
    frames(120);
    EXPECT_EQ(recorder("ball").hits, (Hits{"solid:floor"}));
    EXPECT_NEAR(find("ball").worldPosition().y, 0.75f, 0.02f);
}

TEST_P(PhysicsInactive, AColliderOffFromTheStartTakesPartOnceSwitchedOn) {
    load([](Scene& s) {
        ball(s, {0, 3});
        SceneObject& ground = s.createObject("ground");
        floor(s, &ground);
    });
    // Made, then switched off before any step: it never had a fixture.
    SceneObject& off = GetParam() == Off::Itself ? find("floor") : find("ground");
    off.setActive(false);
    frames(2);
    EXPECT_EQ(rt.physics().fixtureCount(), 1);  // the ball's
    off.setActive(true);
    frames(120);
    EXPECT_EQ(rt.physics().fixtureCount(), 2);
    EXPECT_EQ(recorder("ball").hits, (Hits{"solid:floor"}));
    EXPECT_NEAR(find("ball").worldPosition().y, 0.75f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsInactive, ::testing::Values(Off::Itself, Off::Parent));

TEST_F(Physics, AColliderResizedWhereItStandsHasItsNewSizeFromTheNextStep) {
    load([](Scene& s) {
        ball(s, {3, 3});
        floor(s);
    });
    frames(2);
    find("floor").getComponent<Collider>()->size = {2, 1};  // no longer under the ball
    frames(90);
    EXPECT_LT(find("ball").worldPosition().y, -2);
    EXPECT_TRUE(recorder("ball").hits.empty());
}

TEST_F(Physics, AColliderUnderABodyIsPartOfItAndReportsForItsOwnObject) {
    // As the character stands in the game: under the world canvas, in canvas units.
    load([](Scene& s) {
        SceneObject& canvas = s.createObject("canvas");
        canvas.transform().setLocalScale({1 / kCanvas, 1 / kCanvas});
        SceneObject& b = s.createObject("character", &canvas);
        b.setLocalPosition({0, 3 * kCanvas, 0});
        b.addComponent<Body>();
        SceneObject& feet = b.createChild("feet");
        feet.setLocalPosition({0, -kCanvas / 2, 0});
        feet.addComponent<Collider>(kCanvas / 4);
        feet.addComponent<Recorder>();
        floor(s);
    });
    frames(150);
    // The feet hold the whole body up: feet centre at 0.75, the body half a unit above.
    EXPECT_NEAR(find("character").worldPosition().y, 1.25f, 0.02f);
    EXPECT_NEAR(find("feet").worldPosition().y, 0.75f, 0.02f);
    EXPECT_EQ(recorder("feet").hits, (Hits{"solid:floor"}));
    EXPECT_EQ(recorder("floor").hits, (Hits{"solid:feet"}));
    EXPECT_EQ(rt.physics().bodyCount(), 2);  // the character's and the floor's own
}

struct TurnCase {
    float degrees;
    float restY;
};

class PhysicsTurn : public Physics, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PhysicsTurn, TheGameTurnsTheBodyAndThePhysicsKeepsTheTurn) {
    load([](Scene& s) {
        SceneObject& b = s.createObject("stick");
        b.setWorldPosition({0.3f, 3, 0});
        b.addComponent<Body>();
        b.addComponent<Collider>(Vec2{2, 0.2f});
        floor(s);
    });
    frames(1);
    body("stick").setRotation(GetParam().degrees);
    frames(150);
    EXPECT_NEAR(find("stick").worldPosition().y, GetParam().restY, 0.02f);
    EXPECT_FLOAT_EQ(body("stick").rotation(), GetParam().degrees);
    EXPECT_FLOAT_EQ(find("stick").transform().worldRotation(), GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTurn, ::testing::Values(TurnCase{0, 0.6f}, TurnCase{90, 1.5f}));

TEST_F(Physics, ABodyAtRestStillSeesATriggerMovedOntoIt) {
    load([](Scene& s) {
        ball(s, {0, 1});
        floor(s);
        trigger(s, "coin", {5, 5});
    });
    frames(180);  // long past the time a resting body would fall asleep
    ASSERT_EQ(recorder("ball").hits, (Hits{"solid:floor"}));
    find("coin").setWorldPosition(find("ball").worldPosition());
    frames(2);
    EXPECT_EQ(recorder("ball").hits, (Hits{"solid:floor", "trigger:coin"}));
}

TEST_F(Physics, CopiesOfATemplateTakePartAndTheTemplateDoesNot) {
    SceneObject* jumper = nullptr;
    load([&jumper](Scene& s) {
        ball(s, {0, 4});
        SceneObject& t = s.createTemplate("jumper");
        t.setWorldPosition({0, 3, 0});  // on the ball's path, but only a template
        t.addComponent<Collider>(Vec2{1, 0.25f}, true);
        t.addComponent<Recorder>();
        jumper = &t;
    });
    SceneObject& copy = instantiate(*jumper, nullptr);
    copy.setName("jumper1");
    copy.setWorldPosition({0, 1.5f, 0});
    frames(90);
    EXPECT_EQ(recorder("ball").hits, (Hits{"trigger:jumper1"}));
    EXPECT_EQ(copy.getComponent<Recorder>()->hits, (Hits{"trigger:ball"}));
    EXPECT_TRUE(jumper->getComponent<Recorder>()->hits.empty());
    EXPECT_TRUE(copy.getComponent<Collider>()->takingPart());
    EXPECT_FALSE(jumper->getComponent<Collider>()->takingPart());
}

// A body or collider that outlives its world (a scene of nobody's, made before the runtime) is
// cut loose when the world goes: it keeps its velocity itself and its end touches no dead world.
TEST(PhysicsLink, AWorldGoneFirstCutsItsBodiesLoose) {
    Scene outside(7);
    SceneObject& ball = outside.createObject("ball");
    auto rt = std::make_unique<Runtime>();
    Body& body = ball.addComponent<Body>();
    Collider& collider = ball.addComponent<Collider>(0.25f);
    body.onCreate();
    collider.onCreate();
    body.setVelocity({1, 2});
    EXPECT_EQ(rt->physics().bodyCount(), 1);
    EXPECT_EQ(rt->physics().fixtureCount(), 0);  // not yet stepped: no fixture
    rt.reset();
    body.setVelocity({3, 4});
    EXPECT_EQ(body.velocity(), (Vec2{3, 4}));
    EXPECT_FALSE(collider.takingPart());
}

}  // namespace
}  // namespace mw
