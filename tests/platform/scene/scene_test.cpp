#include <gtest/gtest.h>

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
    static inline int creations = 0;
    void onCreate() override {
        ++creations;
        if (instance) {
            object().destroy();
            return;
        }
        instance = this;
        object().keepAlive();
    }
    ~Keeper() override {
        if (instance == this) instance = nullptr;
    }
};

class Lifecycle : public CopyableComponent<Lifecycle> {
public:
    std::vector<std::string>* log = nullptr;
    SceneObject* wired = nullptr;  // scene data: another object
    void onCreate() override { log->push_back("create " + object().name() + (wired ? " wired" : "")); }
    void onFirstFrame() override { log->push_back("first " + object().name()); }
    void onFrame() override { log->push_back("frame " + object().name()); }
    void onDisable() override { log->push_back("disable " + object().name()); }
};

struct SceneFixture : ::testing::Test {
    Runtime rt;
    std::vector<std::string> log;
    void SetUp() override {
        Keeper::instance = nullptr;
        Keeper::creations = 0;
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
    EXPECT_EQ(log, (std::vector<std::string>{"create a wired", "first a", "frame a", "frame a"}));
}

TEST_F(SceneFixture, LoadRemovesAllButKeptAliveAndASecondSingletonDestroysItself) {
    rt.loadSceneNow(0);
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    rt.loadScene(0);  // reload: happens at the start of the next frame
    EXPECT_NE(rt.scene().find("a"), nullptr);
    rt.step(0.016f);
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(Keeper::creations, 2);
    // The first store lives among the kept-alive objects; the copy's object is gone.
    EXPECT_EQ(rt.keptAlive().roots().size(), 1u);
    EXPECT_EQ(rt.scene().find("store"), nullptr);
    EXPECT_EQ(log.front(), "create a wired");
    EXPECT_NE(std::find(log.begin(), log.end(), "disable a"), log.end());
    // One "a" in the new scene, the old one destroyed.
    int as = 0;
    rt.scene().forEachObject([&](SceneObject& o) { as += o.name() == "a"; });
    EXPECT_EQ(as, 1);
}

TEST_F(SceneFixture, ActivationCreatesLateAndDeactivationDisables) {
    rt.loadSceneNow(0);
    SceneObject* hidden = rt.scene().find("hidden");
    auto& l = hidden->addComponent<Lifecycle>();
    l.log = &log;
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "create hidden"), 0);
    hidden->setActive(true);
    EXPECT_EQ(std::count(log.begin(), log.end(), "create hidden"), 1);
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame hidden"), 1);
    hidden->setActive(false);
    EXPECT_EQ(log.back(), "disable hidden");
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame hidden"), 1);  // no frames while inactive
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
    EXPECT_EQ(bar->child(1)->name(), "img2");
    EXPECT_EQ(bar->child(2), nullptr);
    EXPECT_EQ(bar->findChild("img1"), bar->child(0));
    EXPECT_EQ(bar->findChild("exp1"), nullptr);
    Vec3 w = bar->worldPosition();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    bar->setWorldPosition({-3, 7.5f, 0});
    EXPECT_NEAR(bar->localPosition().x, -4 * 192, 1e-2);
    EXPECT_NEAR(bar->worldPosition().y, 7.5f, 1e-5);

    SceneObject* canvas = rt.scene().find("canvas");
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
    copy.setName("JUMPER (0)");
    EXPECT_EQ(copy.tag(), "jumper");
    ASSERT_NE(copy.findChild("shine"), nullptr);
    EXPECT_NE(copy.findChild("shine")->getComponent<Lifecycle>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"create JUMPER", "create shine"}));
    rt.step(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame JUMPER (0)"), 1);
    EXPECT_EQ(rt.scene().find("JUMPER"), nullptr);  // the template is not in the hierarchy
}

}  // namespace
}  // namespace mw
