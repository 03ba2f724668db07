// The engine layer: the frame loop's order, active flags, copies, delayed calls, sequences,
// tweens, random draws, the clock's date arithmetic, controls and taps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Controls.h"
#include "engine/DateTime.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/PointerTap.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "tests/TestGame.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes each step it takes into a journal.
class Recorder final : public Script<Recorder> {
public:
    Recorder() = default;
    Recorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    // The scene calls these overrides; each one only notes its own name, so the journal shows the
    // order in which the scene ran them.
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        // The step is noted before the callback runs, so whatever the callback causes comes after
        // this entry in the journal.
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }

    std::function<void()> onUpdate;
    // The text is used twice: as the name of the delayed call, which the scene's log quotes when
    // it drops the call, and as the step written when the call runs. Schedule(0, "due") on a
    // recorder named A therefore writes "A.due".
    void Schedule(float seconds, std::string what) {
        Invoke(what, seconds, [this, what] { Note(what); });
    }
    // The callback returns true while more steps are to come. With 3 frames the counter goes to 2,
    // 1 and 0, which gives true, true, false and three notes. A count of zero or less still notes
    // one step, because the note comes before the test. The counter is shared, so copies of the
    // callback count down together.
    void Sequence(int frames) {
        auto left = std::make_shared<int>(frames);
        StartSequence([this, left] {
            Note("step");
            return --*left > 0;
        });
    }

private:
    // The journal is borrowed and is not checked, so a recorder must be built with the
    // two-argument constructor before it takes a step. The tests declare the journal after the
    // scene, so it is destroyed first; a step noted while the scene is being destroyed would write
    // into a dead vector.
    void Note(const std::string& step) { journal_->push_back(name_ + "." + step); }
    Journal* journal_ = nullptr;
    std::string name_;
};

// Returns the names of the recorders that took the given step, in order and with repeats. The dot
// in the suffix keeps "Update" from also matching "FixedUpdate" and "LateUpdate". The name is cut
// at the first dot, so a recorder's name must not contain one.
std::vector<std::string> Only(const Journal& journal, const std::string& step) {
    std::vector<std::string> found;
    for (const auto& entry : journal) {
        if (entry.ends_with("." + step)) found.push_back(entry.substr(0, entry.find('.')));
    }
    return found;
}

TEST(FrameLoop, StepsRunInTheWrittenOrder) {
    Scene scene;
    Journal journal;
    auto& a = scene.CreateObject("A").AddComponent<Recorder>(&journal, "A");
    scene.CreateObject("B").AddComponent<Recorder>(&journal, "B");
    // With no delay the call is due in the very next frame, which pins down where delayed calls
    // stand: after every Update and before the first LateUpdate.
    a.Schedule(0.0f, "due");
    scene.Tick(0.05f);  // two fixed steps of 0.02 s fit into 0.05 s
    // Each phase finishes for both objects before the next begins. The fixed steps are also taken
    // in rounds, A and B once and then A and B again, and not twice for A first.
    const Journal expected{"A.Awake",       "B.Awake",       "A.Start",       "B.Start",
                           "A.FixedUpdate", "B.FixedUpdate", "A.FixedUpdate", "B.FixedUpdate",
                           "A.Update",      "B.Update",      "A.due",         "A.LateUpdate",
                           "B.LateUpdate"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    scene.Tick(0.01f);  // 0.01 s left over plus 0.01 s: one more fixed step
    EXPECT_EQ(Only(journal, "FixedUpdate"), (std::vector<std::string>{"A", "B"}));
    // Start belongs to an object's first frame and must not come back in the second.
    EXPECT_TRUE(Only(journal, "Start").empty());
}

TEST(FrameLoop, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
    Scene scene;
    Journal journal;
    auto& spawner = scene.CreateObject("Spawner").AddComponent<Recorder>(&journal, "S");
    bool spawned = false;
    spawner.onUpdate = [&] {
        // Without this guard the second frame would create yet another object.
        if (spawned) return;
        spawned = true;
        scene.CreateObject("New").AddComponent<Recorder>(&journal, "N");
    };
    scene.Tick(0.01f);
    // The new object is not stepped in the frame that created it, although its creator was still
    // in the middle of Update.
    EXPECT_TRUE(Only(journal, "Update") == std::vector<std::string>{"S"});
    journal.clear();
    scene.Tick(0.01f);
    // The two frames of 0.01 s add up to one fixed step of 0.02 s. This test is about the other
    // steps, so those entries are taken out before the comparison.
    std::erase_if(journal, [](const std::string& e) { return e.ends_with("FixedUpdate"); });
    // Awake of the new object appears only here, after the journal was cleared, so adding a
    // component does not wake it at once. Both Awake and Start come before the spawner's Update,
    // and the new object then follows its creator in each phase.
    EXPECT_EQ(journal, (Journal{"N.Awake", "N.Start", "S.Update", "N.Update", "S.LateUpdate",
                                "N.LateUpdate"}));
}

TEST(FrameLoop, InactiveObjectsNeitherStartNorStep) {
    Scene scene;
    Journal journal;
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(&journal, "C");
    // The parent is switched off before the first frame, so the child has not woken yet. Its own
    // flag stays on and only the flag that takes its ancestors into account turns off, which is
    // enough to hold back Awake as well as Start.
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    scene.Tick(0.01f);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    scene.Tick(0.01f);
    EXPECT_EQ(Only(journal, "Start"), std::vector<std::string>{"C"});
    EXPECT_EQ(Only(journal, "Update"), std::vector<std::string>{"C"});

    journal.clear();
    // This time the child's own flag is cleared under an active parent, after it has already
    // started; that must stop its steps just the same.
    child.SetActive(false);
    scene.Tick(0.01f);
    EXPECT_TRUE(journal.empty());
}

TEST(FrameLoop, DestroyedObjectsAreGoneAtTheEndOfTheFrame) {
    Scene scene;
    Journal journal;
    GameObject& doomed = scene.CreateObject("Doomed");
    scene.CreateObject("Child", &doomed).AddComponent<Recorder>(&journal, "C");
    // The handle follows the object's life, unlike the reference, which must not be used once the
    // object is destroyed.
    Handle<GameObject> handle = &doomed;
    scene.Tick(0.01f);
    ASSERT_TRUE(handle);
    scene.Destroy(doomed);
    EXPECT_FALSE(handle);  // empty at once
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
    journal.clear();
    scene.Tick(0.01f);
    EXPECT_TRUE(journal.empty());
    // The count is read only after another frame, since the objects are removed at a frame's end.
    // Zero also shows that the child went with its parent.
    EXPECT_EQ(scene.objectCount(), 0u);
}

// A component that points into its own object tree, as a template's parts do.
class Holder final : public Script<Holder> {
public:
    GameObject* part = nullptr;
    GameObject* outside = nullptr;
    // Runs on the copy, whose pointers still lead to the template's objects at that point. Remap
    // gives the counterpart for an object inside the copied tree and returns any other pointer
    // unchanged, so both fields can go through it without knowing which kind they hold.
    void OnCloned(const CloneMap& map) override {
        part = map.Remap(part);
        outside = map.Remap(outside);
    }
};

TEST(Instantiate, CopiesTheTreeAndRepointsReferencesInsideIt) {
    Scene scene;
    GameObject& outside = scene.CreateObject("Outside");
    GameObject& prefab = scene.CreateObject("Prefab");
    GameObject& part = scene.CreateObject("Part", &prefab);
    part.transform().localPosition = {1, 2, 0};
    auto& holder = prefab.AddComponent<Holder>();
    holder.part = &part;
    holder.outside = &outside;

    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().localPosition = {10, 0, 0};
    GameObject& copy = scene.Instantiate(prefab, &parent);
    auto* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->part, copy.FindChild("Part"));
    EXPECT_EQ(copied->outside, &outside);
    // The copy keeps its local positions below the new parent: 10 from the parent plus 1 from the
    // part gives x = 11, and y stays 2.
    EXPECT_EQ(copy.FindChild("Part")->transform().position(), (Vector3{11, 2, 0}));
    // The copy keeps the template's name, so only the path through the new parent tells it apart
    // from the original at the root.
    EXPECT_EQ(scene.Find("Parent/Prefab"), &copy);
}

TEST(DelayedCalls, RunWhenDueAndNotForDestroyedOwners) {
    Scene scene;
    Journal journal;
    auto& keeper = scene.CreateObject("Keeper").AddComponent<Recorder>(&journal, "K");
    auto& doomed = scene.CreateObject("Doomed").AddComponent<Recorder>(&journal, "D");
    // The later call is scheduled first, so the expected order can come only from the due times
    // and not from the order of scheduling.
    keeper.Schedule(0.1f, "late");
    keeper.Schedule(0.05f, "early");
    doomed.Schedule(0.05f, "never");
    scene.Tick(0.04f);
    EXPECT_TRUE(Only(journal, "early").empty());
    // At 0.04 s the doomed call still has 0.01 s to wait. The next frames end at 0.06 s and 0.11
    // s, so "early" runs in the first of them and "late" in the second.
    scene.Destroy(doomed.gameObject());
    scene.Tick(0.02f);
    scene.Tick(0.05f);
    std::vector<std::string> fired;
    for (const auto& entry : journal) {
        if (entry == "K.early" || entry == "K.late" || entry == "D.never") fired.push_back(entry);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"K.early", "K.late"}));
    // The word "never" in this message is the name that was given to the call, not part of the
    // sentence.
    EXPECT_TRUE(scene.log.Contains("delayed call never dropped"));
}

TEST(Sequences, StepAtOnceThenOncePerFrameAndWaitWhileInactive) {
    Scene scene;
    Journal journal;
    auto& runner = scene.CreateObject("R").AddComponent<Recorder>(&journal, "R");
    scene.Tick(0.01f);
    journal.clear();
    runner.Sequence(3);
    // No frame has passed since the sequence began, so this first step was taken inside
    // StartSequence itself.
    EXPECT_EQ(Only(journal, "step").size(), 1u);
    // Switching the object off pauses the sequence and does not cancel it: the frame below adds no
    // step, and the remaining ones follow once the object is active again.
    runner.gameObject().SetActive(false);
    scene.Tick(0.01f);
    EXPECT_EQ(Only(journal, "step").size(), 1u);
    runner.gameObject().SetActive(true);
    // Two steps are left and four frames run, so the extra frames show that the sequence ends when
    // its callback returns false.
    for (int i = 0; i < 4; ++i) scene.Tick(0.01f);
    EXPECT_EQ(Only(journal, "step").size(), 3u);
}

TEST(Tweens, MoveAfterTheDelayFromWhereTheObjectIsThen) {
    Scene scene;
    GameObject& mover = scene.CreateObject("Mover");
    int completions = 0;
    // Frames of 0.25 s are exact in binary, so the delay ends precisely on the second frame and no
    // rounding error gets into the positions checked below.
    scene.tweens.Move(mover, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    scene.Tick(0.25f);
    mover.transform().localPosition = {2, 0, 0};  // moved before the delay ran out
    scene.Tick(0.25f);                            // the delay ends: the tween starts here
    EXPECT_FLOAT_EQ(mover.transform().position().x, 2.0f);
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    // Half of the duration has passed on the way from 2 to 10, so x = 2 + 0.5 * 8 = 6. A start
    // recorded when the tween was created would give 5.
    EXPECT_FLOAT_EQ(mover.transform().position().x, 6.0f);
    // The tween ends on the second of these frames; the third shows that the completion is not
    // called again.
    for (int i = 0; i < 3; ++i) scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene.tweens.count(), 0u);
}

TEST(Tweens, JumpArcsAndLandsAndDiesWithItsObject) {
    Scene scene;
    GameObject& jumper = scene.CreateObject("Jumper");
    // The jump lands where it began, so the height measured below comes from the arc alone.
    scene.tweens.Jump(jumper, {0, 0, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    EXPECT_NEAR(jumper.transform().position().y, 1.0f, 1e-5);  // the top of the arc
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(jumper.transform().position().y, 0.0f);

    bool called = false;
    GameObject& doomed = scene.CreateObject("Doomed");
    scene.tweens.Move(doomed, {1, 1, 0}, 0.1f).OnComplete([&] { called = true; });
    // The frame that follows is longer than the tween. Destroying the object must drop the tween
    // and its completion too, not finish them early.
    scene.Destroy(doomed);
    scene.Tick(0.2f);
    EXPECT_FALSE(called);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the curves being numbered without gaps from zero, with OutBounce last. A
    // curve added after it would go untested until this bound is moved.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6) << e;
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
}

TEST(Random, IntegerRangesExcludeTheTopAndRealRangesIncludeBothEnds) {
    Random random(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        sawLow |= value == 1;
        sawHigh |= value == 3;
        const float real = random.Range(1.0f, 1.5f);
        ASSERT_GE(real, 1.0f);
        ASSERT_LE(real, 1.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range is no error and gives the lower argument back.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);

    Random a(99);
    Random b(99);
    // Two generators with the same seed must give the same draws, so a run can be repeated from
    // its seed.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(Random, ScriptedDrawsComeFirstAndMustFitTheirRange) {
    Random random(1);
    // Scripted values are handed out in order before any random one. The 3 fits the first range,
    // 1..9, and is returned as it stands.
    random.Script({3, 9});
    EXPECT_EQ(random.Range(1, 10), 3);
    EXPECT_THROW(random.Range(1, 9), std::logic_error);  // 9 is outside 1..8
    // The value that was refused has been used up as well, so the script is empty after the
    // exception.
    EXPECT_TRUE(random.scriptDone());
}

TEST(DateTime, ReadsTheFormsOtherDevicesWrite) {
    struct Case {
        const char* text;
        LocalDateTime expected;
    };
    // The slash forms use the 31st, which cannot be a month, so these cases do not settle how a
    // date such as 3/4/2026 is read. Twelve o'clock AM, in English or Korean, becomes hour 0.
    // Missing seconds count as zero, and blanks around the text are ignored.
    const Case cases[] = {
        {"2026-03-31 23:00:00", {2026, 3, 31, 23, 0, 0}},
        {"3/31/2026 11:00:00 PM", {2026, 3, 31, 23, 0, 0}},
        {"3/31/2026 12:05:09 AM", {2026, 3, 31, 0, 5, 9}},
        {"2026-03-31 오후 11:00:00", {2026, 3, 31, 23, 0, 0}},
        {"2026-03-31 오전 12:30:00", {2026, 3, 31, 0, 30, 0}},
        {"2026/03/31 23:00:00", {2026, 3, 31, 23, 0, 0}},
        {"31.03.2026 23:00:00", {2026, 3, 31, 23, 0, 0}},
        {"31/03/2026 23:00:00", {2026, 3, 31, 23, 0, 0}},
        {"2026-03-31T23:00:00", {2026, 3, 31, 23, 0, 0}},
        {"  2026-03-31 23:00  ", {2026, 3, 31, 23, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto parsed = LocalDateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    // Besides plain nonsense these cover a day its month lacks, a thirteenth month, hour 24, an
    // hour above 12 with a PM mark, a year of five digits, a date without a time, and bytes that
    // are not valid UTF-8.
    for (const char* bad :
         {"", "yesterday", "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-03-31 24:00:00",
          "2026-03-31 13:00:00 PM", "99999-01-01 00:00:00", "2026-03-31", "\xff\xfe"}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
    }
    EXPECT_EQ(LocalDateTime::Parse(LocalDateTime{2024, 2, 29, 7, 8, 9}.ToText()),
              (LocalDateTime{2024, 2, 29, 7, 8, 9}));
}

TEST(DateTime, SpansSplitIntoPartsTruncatedTowardZero) {
    const LocalDateTime a{2024, 2, 28, 23, 0, 0};
    const LocalDateTime b{2024, 3, 1, 1, 30, 15};  // across a leap day
    const TimeSpan span = b - a;
    // From 23:00 on the 28th, one day leads to 23:00 on the 29th, and 2 h 30 min 15 s more to the
    // end: 95415 seconds in all.
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
    const TimeSpan back = a - b;
    // Rounding down would give -2 days here. Each part is cut toward zero instead and carries the
    // sign of the whole span.
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -2);
    EXPECT_EQ(a.AddSeconds(span.totalSeconds), b);
    EXPECT_EQ((LocalDateTime{2026, 12, 31, 23, 59, 59}.AddSeconds(1)),
              (LocalDateTime{2027, 1, 1, 0, 0, 0}));
}

TEST(Clock, AFakeClockAdvancesWithGameTimeOnly) {
    Scene scene;
    scene.clock.UseFakeTime({2026, 3, 31, 23, 59, 59});
    scene.Tick(0.3f);
    // The clock shows whole seconds, but it has to keep the fractions: the four frames make 1.2 s,
    // and only their sum carries it past midnight into the next month.
    EXPECT_EQ(scene.clock.Now(), (LocalDateTime{2026, 3, 31, 23, 59, 59}));
    scene.Tick(0.3f);
    scene.Tick(0.3f);
    scene.Tick(0.3f);
    EXPECT_EQ(scene.clock.Now(), (LocalDateTime{2026, 4, 1, 0, 0, 0}));
}

class ControlsTest : public ::testing::Test {
protected:
    // Makes a clickable rectangle centred on a point relative to its parent. A click appends the
    // control's name to clicks, so the tests can check which control was hit and in what order.
    // The object is returned so that a test can nest others in it or hide it.
    GameObject& Control(const std::string& name, GameObject* parent, Vector2 at,
                        Vector2 size = {100, 100}) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().localPosition = {at.x, at.y, 0};
        object.AddComponent<RectSize>(size.x, size.y);
        object.AddComponent<Button>().onClick = [this, name] { clicks.push_back(name); };
        return object;
    }
    void SetUp() override {
        scene.screen.width = 720;
        scene.screen.height = 1520;
        scene.CreateObject("Camera").AddComponent<Camera>();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // The screen point of a canvas point (the screen is exactly the reference size here).
    static Vector2 Screen(Vector2 canvasPoint) {
        // The canvas has its origin in the middle of the screen, so half of 720 by 1520 is added:
        // canvas point (50, 0) is screen point (410, 760).
        return {canvasPoint.x + 360, canvasPoint.y + 760};
    }

    Scene scene;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ControlsTest, NamesAndPathsFindExactlyOneShownControl) {
    GameObject& popupA = scene.CreateObject("HolePopup", canvas);
    GameObject& panel = scene.CreateObject("Panel", &popupA);
    Control("ClosePopup", &panel, {0, 0});
    GameObject& popupB = scene.CreateObject("ShopMenu", canvas);
    Control("ClosePopup", &popupB, {0, 0});
    Control("Lonely", canvas, {0, 0}).SetActive(false);

    // A path may leave out levels: Panel lies between these two names. It must still keep the
    // order of the ancestors, which is why the last path of this test finds nothing.
    EXPECT_NE(FindControl(scene, "HolePopup/ClosePopup").button, nullptr);
    EXPECT_NE(FindControl(scene, "Canvas/ShopMenu/ClosePopup").button, nullptr);
    EXPECT_NE(FindControl(scene, "ClosePopup").error.find("ambiguous"), std::string::npos);
    EXPECT_NE(FindControl(scene, "Nothing").error.find("no control"), std::string::npos);
    // A control that exists but is switched off gets its own message, different from the one for
    // an unknown name.
    EXPECT_NE(FindControl(scene, "Lonely").error.find("hidden"), std::string::npos);
    EXPECT_EQ(FindControl(scene, "ShopMenu/HolePopup/ClosePopup").button, nullptr);
}

TEST_F(ControlsTest, TapsReachTheFrontmostControlAndPanelsBlockWhatLiesBelow) {
    Control("Back", canvas, {0, 0}, {300, 300});
    Control("Front", canvas, {50, 0}, {100, 100});
    scene.Tick(0.01f);

    // Back covers x from -150 to 150 and Front from 0 to 100, so both lie under this point and the
    // later sibling wins. At x = -100 only Back is left, and (300, 300) is outside both.
    EXPECT_TRUE(Tap(scene, Screen({50, 0})));
    EXPECT_TRUE(Tap(scene, Screen({-100, 0})));
    EXPECT_FALSE(Tap(scene, Screen({300, 300})));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    GameObject& blocker = scene.CreateObject("Blocker", canvas);
    blocker.AddComponent<RectSize>(720, 1520);
    // The image has no button, yet as a raycast target in front of the others it takes the tap,
    // and no control is clicked.
    blocker.AddComponent<Image>().raycastTarget = true;
    EXPECT_FALSE(Tap(scene, Screen({50, 0})));

    blocker.SetActive(false);
    scene.Find("Canvas/Front")->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(Tap(scene, Screen({50, 0})));  // a disabled control still takes the tap
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ControlsTest, APressAndReleaseClickOnlyTheSameControlAndAnOpenOwnerHoldsEveryTap) {
    Control("Back", canvas, {0, 0}, {300, 300});
    GameObject& popup = Control("Popup", canvas, {0, 400}, {200, 200});
    Control("Inside", &popup, {0, 0}, {100, 100});
    scene.Tick(0.01f);

    PointerTap tap;
    tap.Press(scene, Screen({0, 0}));
    EXPECT_FALSE(tap.Release(scene, Screen({0, 400})));
    tap.Press(scene, Screen({0, 0}));
    EXPECT_TRUE(tap.Release(scene, Screen({10, 10})));
    // The logged point is where the pointer was released, 360 + 10 and 760 + 10, not where it was
    // pressed.
    EXPECT_TRUE(scene.log.Contains("tap at 370,770: Canvas/Back"));

    // While the popup owns the pointer, a tap beside it lands on it and reaches nothing below.
    scene.input.pointerOwner = [&popup] { return &popup; };
    EXPECT_EQ(HitTest(scene, Screen({0, 0})), &popup);
    EXPECT_EQ(HitTest(scene, Screen({-350, -700})), &popup);
    // Controls inside the owner can still be reached; only what lies outside it is replaced by the
    // owner itself.
    EXPECT_EQ(HitTest(scene, Screen({0, 400}))->name(), "Inside");
    popup.SetActive(false);
    // The callback still names the popup, but an owner that is not active holds nothing back.
    EXPECT_EQ(HitTest(scene, Screen({0, 0}))->name(), "Back");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(ControlsTest, TheVisiblePartOfAControlIsWhatLiesInsideTheView) {
    const GameObject& edge = Control("Edge", canvas, {340, 0}, {100, 100});
    const GameObject& gone = Control("Gone", canvas, {500, 0}, {100, 100});
    scene.Tick(0.01f);
    const auto visible = VisibleRect(scene, edge);
    ASSERT_TRUE(visible);
    EXPECT_FLOAT_EQ(visible->x, Screen({290, 0}).x);
    // The control spans x from 290 to 390 and the view ends at 360, which leaves 70. The other one
    // begins at 450, wholly outside, and so has no visible part at all.
    EXPECT_FLOAT_EQ(visible->width, 70.0f);
    EXPECT_FALSE(VisibleRect(scene, gone));
}

TEST(Settings, KeepIntegersAcrossRunsAndSurviveADamagedFile) {
    icefish::testing::TempFolder folder;
    const auto file = folder.path() / "settings.json";
    {
        Settings settings;
        settings.Open(file);
        EXPECT_EQ(settings.GetInt("BgmAudioOn", 1), 1);
        // Asking with a default must not store that default.
        EXPECT_FALSE(settings.HasKey("BgmAudioOn"));
        // The value differs from the default used below, so reading 0 after reopening proves that
        // it came from the file.
        settings.SetInt("BgmAudioOn", 0);
    }
    Settings again;
    again.Open(file);
    EXPECT_EQ(again.GetInt("BgmAudioOn", 1), 0);

    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("{not json", out);
    std::fclose(out);
    Settings damaged;
    damaged.Open(file);
    // The file held 0 before it was overwritten, so getting 1 shows that opening a broken file
    // does not fail and leaves the defaults in force.
    EXPECT_EQ(damaged.GetInt("BgmAudioOn", 1), 1);
}

}  // namespace
}  // namespace engine
