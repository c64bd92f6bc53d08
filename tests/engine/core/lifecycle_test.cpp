/*
 * Pins down when and in what order a scene calls the handlers of its components, and how
 * activation, copying, destruction, exceptions and game time affect that. Recorders append their
 * id and the handler's name to one shared journal, which a test compares with the expected
 * sequence. Tests clear the journal between steps so that a comparison covers only the frames just
 * run. The last tests look at tag lookup and at world transforms through parents instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace bf;

namespace {
// Shared by all recorders in the program, so the fixture empties it before each test; entries left
// by an earlier test would break the exact comparisons.
std::vector<std::string> journal;

class Recorder : public Behaviour<Recorder> {
public:
    explicit Recorder(std::string i) : id(std::move(i)) {}
    std::string id;
    void onCreate() override { journal.push_back(id + ":create"); }
    void onEnable() override { journal.push_back(id + ":enable"); }
    void onDisable() override { journal.push_back(id + ":disable"); }
    void onStart() override { journal.push_back(id + ":start"); }
    void onFixedUpdate() override { journal.push_back(id + ":fixed"); }
    void onUpdate() override { journal.push_back(id + ":update"); }
    void onLateUpdate() override { journal.push_back(id + ":late"); }
    void onDestroy() override { journal.push_back(id + ":destroy"); }
};

Recorder& addRecorder(GameObject& o, std::string id) { return o.add<Recorder>(std::move(id)); }

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};
}  // namespace

TEST_F(LifecycleTest, HandlerOrderWithinAndAcrossFrames) {
    addRecorder(scene.create("a"), "a");
    addRecorder(scene.create("b"), "b");
    // Both handlers run inside add() when the object is active, before any frame, so a's pair is
    // complete before b's begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    journal.clear();
    scene.frame(0.02f);
    // Each phase finishes for all objects before the next begins. A frame of 0.02 s holds exactly
    // one fixed step, hence one fixed entry per object.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "b:start", "a:fixed", "b:fixed",
                                                 "a:update", "b:update", "a:late", "b:late"}));
    journal.clear();
    scene.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "b:fixed", "a:update", "b:update",
                                                 "a:late", "b:late"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    GameObject& parent = scene.create("parent");
    parent.setActive(false);
    GameObject& child = parent.createChild("child");
    addRecorder(child, "c");
    scene.frame(0.02f);
    // Even create is held back while a parent is inactive, and a passing frame does not bring it
    // on.
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable"}));
    parent.setActive(false);
    EXPECT_EQ(journal.back(), "c:disable");
    // Deactivating the parent silences the child without touching the child's own flag, so it can
    // return when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

// Pooled objects go in and out of play; handlers still run in creation order.
TEST_F(LifecycleTest, ReactivatedObjectsKeepTheirPlaceInTheOrder) {
    GameObject* o[3];
    for (int i = 0; i < 3; ++i) {
        o[i] = &scene.create("o");
        addRecorder(*o[i], std::string(1, char('a' + i)));
    }
    scene.frame(0.02f);
    o[0]->setActive(false);
    o[1]->setActive(false);
    scene.frame(0.02f);
    journal.clear();
    scene.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:fixed", "c:update", "c:late"}));
    // Reactivated in reverse, b before a, so that an order based on activation would show up as a
    // difference from the creation order expected below.
    o[1]->setActive(true);
    o[0]->setActive(true);
    addRecorder(scene.create("d"), "d");
    // This frame takes up d's start, which leaves only the repeating phases in the journal of the
    // next one.
    scene.frame(0.02f);
    journal.clear();
    scene.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "b:fixed", "c:fixed", "d:fixed",
                                                 "a:update", "b:update", "c:update", "d:update",
                                                 "a:late", "b:late", "c:late", "d:late"}));
}

namespace {
class Spawner : public Behaviour<Spawner> {
public:
    const GameObject* tmpl = nullptr;
    void onUpdate() override {
        // Without this guard every frame would add another copy, and the second frame's journal
        // would hold more than one copy's entries.
        if (done) return;
        done = true;
        scene()->instantiate(*tmpl);
    }
    bool done = false;
};
}  // namespace

TEST_F(LifecycleTest, CopyMadeDuringAFrameStartsBeforeItsFirstUpdate) {
    GameObject tmpl("tmpl");
    addRecorder(tmpl, "copy");
    // The spawner keeps a plain pointer, so the template must live at least until the first update
    // has copied it.
    scene.create("spawner").add<Spawner>().tmpl = &tmpl;
    scene.frame(0.02f);
    // A copy made in the update phase is created and enabled at once but gets no update or late
    // update in that frame; its start waits for the next. The single pair also shows that the
    // template, outside any scene, records nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"copy:create", "copy:enable"}));
    journal.clear();
    scene.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"copy:start", "copy:fixed", "copy:update", "copy:late"}));
}

namespace {
class SelfDestroyer : public Behaviour<SelfDestroyer> {
public:
    void onUpdate() override { scene()->destroy(gameObject()); }
};
}  // namespace

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    GameObject& a = scene.create("a");
    // Added ahead of the recorder, so the request to destroy comes before a:update and the entries
    // that follow prove the object is still served.
    a.add<SelfDestroyer>();
    addRecorder(a, "a");
    Ref<GameObject> ref(a);
    journal.clear();
    scene.frame(0.02f);
    // The update and late update still ran in the frame of the request.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late",
                                                 "a:disable", "a:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    GameObject& a = scene.create("a");
    auto& r = addRecorder(a, "a");
    Ref<Component> ref(r);
    scene.destroy(r);
    // The request alone does not clear references; the component stays alive until the frame ends.
    EXPECT_TRUE(ref);
    scene.frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.get<Recorder>(), nullptr);
    EXPECT_EQ(scene.objectCount(), 1u);
}

namespace {
class Thrower : public Behaviour<Thrower> {
public:
    void onUpdate() override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(LifecycleTest, AThrowingHandlerIsLoggedAndTheOthersRun) {
    log::Capture logs;
    // Created before b, so its exception strikes while b's update is still to come.
    scene.create("bad one").add<Thrower>();
    addRecorder(scene.create("b"), "b");
    scene.frame(0.02f);
    EXPECT_TRUE(logs.contains("onUpdate of 'bad one' threw: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b:update"), journal.end());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    GameObject& a = scene.create("a");
    addRecorder(a, "a");
    auto fixedCount = [] { return std::count(journal.begin(), journal.end(), "a:fixed"); };
    // A fixed step is 0.02 s: 0.05 s gives two steps and leaves 0.01 s for the next frame.
    scene.frame(0.05f);  // 2 steps, 0.01 carried over
    EXPECT_EQ(fixedCount(), 2);
    journal.clear();
    scene.frame(0.01f);  // the carry makes one more
    EXPECT_EQ(fixedCount(), 1);
    journal.clear();
    scene.setTimeScale(0);
    // With the scale at zero a whole second adds no game time, and so no steps.
    scene.frame(1.0f);
    EXPECT_EQ(fixedCount(), 0);
    journal.clear();
    scene.setTimeScale(1);
    // The 0.333 s left by the cap hold 16 whole steps of 0.02 s (0.32 s), where the full 5 s would
    // give 250. The unscaled delta still reports the real 5 s.
    scene.frame(5.0f);  // capped at 0.333 s of game time
    EXPECT_EQ(fixedCount(), 16);
    EXPECT_NEAR(scene.time().deltaTime, 0.333f, 1e-6f);
    EXPECT_NEAR(scene.time().unscaledDeltaTime, 5.0f, 1e-6f);
}

TEST_F(LifecycleTest, TagLookupSeesOnlyActiveObjects) {
    GameObject& a = scene.create("a");
    a.setTag("uiController");
    EXPECT_EQ(scene.findWithTag("uiController"), &a);
    a.setActive(false);
    EXPECT_EQ(scene.findWithTag("uiController"), nullptr);
    a.setActive(true);
    // Changing the tag of a live object must drop it from the old tag as well as enter it under
    // the new one.
    a.setTag("other");
    EXPECT_EQ(scene.findWithTag("uiController"), nullptr);
    EXPECT_EQ(scene.findWithTag("other"), &a);
}

TEST_F(LifecycleTest, WorldTransformsThroughParents) {
    GameObject& p = scene.create("p");
    p.setLocalPosition({10, 0, 0});
    p.setLocalRotation(Quat::euler(0, 90, 0));
    p.setLocalScale({2, 2, 2});
    GameObject& c = p.createChild("c");
    c.setLocalPosition({0, 0, 1});
    Vec3 w = c.position();
    // Scale, then rotation, then offset: (0, 0, 1) doubles to (0, 0, 2), the 90 degree turn makes
    // it (2, 0, 0), and the parent's 10 gives x = 12.
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    c.setPosition({10, 5, 0});
    // The inverse way: 5 above the parent, divided by its scale of 2, is 2.5; the turn about the
    // vertical axis does not change the height.
    EXPECT_NEAR(c.localPosition().y, 2.5f, 1e-4);
    // Detaching keeps the world pose, so the parent's scale of 2 passes into the child's own local
    // scale.
    c.setParent(nullptr);
    EXPECT_NEAR(c.position().y, 5, 1e-4);
    EXPECT_NEAR(c.localScale().x, 2, 1e-4);
}
