/*
 * Drives a small panel, row and badge hierarchy with animation clips and checks states, animated
 * properties and events frame by frame. Clips are built in code and played either by an Animator,
 * which moves between a controller's states, or by LegacyAnimation, which plays clips by name.
 * Events reach a log on the same object as the player, stamped with the frame number. A clip is at
 * time 0 in the frame it first plays, so an event at 0.5 s lands 30 frames after that one.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/legacy_animation.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Takes the animation events of its object and notes the frame of each.
class EventLog : public Component, public AnimationEventReceiver {
  public:
    void OnAnimationEvent(const AnimationEvent& e) override {
        calls.push_back(e.function + "@" + std::to_string(world().time().frameCount));
    }
    std::vector<std::string> calls;
};

// The tracks and events are taken by value, so tests can pass brace lists. Track paths name
// descendants of the object that holds the player, such as "Row/Badge" below the panel.
ClipRef MakeClip(const std::string& name, WrapMode wrap, std::vector<AnimationTrack> tracks = {},
                 std::vector<std::pair<float, std::string>> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->wrapMode = wrap;
    for (AnimationTrack& t : tracks) clip->AddTrack(t.path, t.property, t.keys);
    for (auto& [time, fn] : events) clip->AddEvent(time, fn);
    return clip;
}

class AnimatorTest : public UiFixture {
  protected:
    void SetUp() override {
        SetScreen(1080, 1920);
        panel = &Box(MakeCanvas(), "Panel", {0, 0}, {800, 800});
        row = &Box(*panel, "Row", {0, 0}, {800, 100});
        // The alpha track is checked through this image's color, so the row needs one.
        row->AddComponent<UiImage>();
        badge = &Box(*row, "Badge", {0, 0}, {50, 50});
        log = &panel->AddComponent<EventLog>();
    }
    GameObject* panel = nullptr;
    GameObject* row = nullptr;
    GameObject* badge = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesToAStateWhoseEventsFireAtTheirClipTimes) {
    // The row climbs 300 units over 1 s and fades in, the badge appears at 0.5 s, and
    // the clip calls AllRankUp at 0.5 s; then the exit transition returns to Idle.
    ClipRef idle =
        MakeClip("Idle", WrapMode::Loop, {{"Row", AnimProperty::LocalPosition, {{0, Vector4(0)}}}});
    ClipRef play = MakeClip(
        "Play", WrapMode::Once,
        {{"Row", AnimProperty::LocalPosition, {{0, Vector4(0)}, {1, Vector4(0, 300, 0, 0)}}},
         {"Row", AnimProperty::Alpha, {{0, Vector4(0)}, {1, Vector4(1)}}},
         {"Row/Badge", AnimProperty::Active, {{0, Vector4(0)}, {0.5f, Vector4(1)}}}},
        {{0.5f, "AllRankUp"}, {1, "Done"}});
    auto controller = std::make_shared<AnimatorController>();
    // The trigger leads from Idle to Play, while the exit transition needs no parameter and is
    // taken once the Play clip has run through. The state added first, Idle, is the one the
    // animator starts in.
    controller->AddState("Idle", idle)
        .AddState("Play", play)
        .AddTransition("Idle", "Play", "play")
        .AddExitTransition("Play", "Idle");
    Animator& animator = panel->AddComponent<Animator>();
    animator.controller = controller;
    std::vector<int64_t> listened;
    animator.AddEventListener(
        "AllRankUp", [&](const AnimationEvent&) { listened.push_back(world.time().frameCount); });

    Frame();  // frame 1
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.SetTrigger("play");
    Frame();  // frame 2: enters Play at 0
    EXPECT_EQ(animator.currentState(), "Play");
    // Taking the transition uses up the trigger. Were it still set, the animator would go straight
    // into Play again after returning to Idle.
    EXPECT_FALSE(animator.IsTriggerSet("play"));
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(row->GetComponent<UiImage>()->color.a, 0);
    Frames(15);  // 0.25 s into the clip
    // A quarter of the way through the linear climb: 300 x 0.25 = 75.
    EXPECT_NEAR(row->transform().localPosition.y, 75, 1e-2f);
    Frames(15);  // 0.5 s
    EXPECT_TRUE(badge->activeSelf());
    Frames(30);  // 1 s: the clip has played once and the exit transition is taken
    EXPECT_EQ(animator.currentState(), "Idle");
    // Play is entered in frame 2, so 0.5 s falls in frame 32 and 1 s in frame 62. The event at the
    // very end of the clip must fire even though the exit transition is taken in that same frame.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"AllRankUp@32", "Done@62"}));
    EXPECT_EQ(listened, (std::vector<int64_t>{32}));

    // Unknown states change nothing; disabling resets to the default state.
    animator.Play("Nowhere");
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.Play("Play");
    // Three frames into a one-second clip the state is still Play, so finding Idle below is the
    // work of switching the component off and on, not of the exit transition.
    Frames(3);
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    Frame();
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, TransitionsFollowBoolsAndAnyStateTriggers) {
    ClipRef a = MakeClip("A", WrapMode::Loop);
    ClipRef b = MakeClip("B", WrapMode::Loop);
    ClipRef hit = MakeClip("Hit", WrapMode::Once, {}, {{0, "HitStart"}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("A", a).AddState("B", b).AddState("Hit", hit);
    // Filled in by hand because the condition is a bool that stays set, where the AddTransition
    // shorthand takes the name of a trigger.
    AnimatorTransition toB;
    toB.from = "A";
    toB.to = "B";
    toB.conditions = {{AnimatorCondition::Kind::If, "open"}};
    // An empty source name means any state, which is why the trigger works although the animator
    // is in B by then.
    controller->Add(toB).AddTransition("", "Hit", "hit");
    Animator& animator = panel->AddComponent<Animator>();
    animator.controller = controller;
    Frame();
    EXPECT_EQ(animator.currentState(), "A");
    animator.SetBool("open", true);
    Frame();
    EXPECT_EQ(animator.currentState(), "B");
    animator.SetTrigger("hit");
    Frame();
    EXPECT_EQ(animator.currentState(), "Hit");
    EXPECT_EQ(log->calls.size(), 1u);  // an event at 0 fires on entering
}

TEST_F(AnimatorTest, CopiesShareClipsAndKeepTheirOwnState) {
    ClipRef play =
        MakeClip("Play", WrapMode::Once,
                 {{"Row", AnimProperty::LocalScale, {{0, Vector4(1)}, {1, Vector4(2, 2, 2, 0)}}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Play", play);
    panel->AddComponent<Animator>().controller = controller;
    Frames(30);
    // Made between frames 30 and 31, while the original is partway through its clip. The copy must
    // start its own clip from 0 and not take over that progress, so at frame 60 it is at 29/60 s
    // and the original at 59/60 s.
    GameObject& copy = world.Instantiate(*panel, panel->transform().parent());
    Frames(30);
    // Each starts at 0 in the frame it first plays: the original in frame 1, the copy in 31.
    EXPECT_NEAR(row->transform().localScale.x, 1 + 59 / 60.0f, 1e-4f);
    const Transform* copiedRow = copy.transform().Find("Row");
    ASSERT_NE(copiedRow, nullptr);
    EXPECT_NEAR(copiedRow->localScale.x, 1 + 29 / 60.0f, 1e-4f);
    // Compares shared pointers: both animators use the same controller object, so playback state
    // has to live in each component.
    EXPECT_EQ(copy.GetComponent<Animator>()->controller, controller);
}

TEST_F(AnimatorTest, LegacyAnimationPlaysClipsByName) {
    ClipRef pulse = MakeClip("Pulse", WrapMode::Loop,
                             {{"Row/Badge",
                               AnimProperty::LocalScale,
                               {{0, Vector4(1)}, {0.5f, Vector4(1.2f)}, {1, Vector4(1)}}}},
                             {{0.5f, "Beat"}});
    ClipRef pop =
        MakeClip("Pop", WrapMode::Once,
                 {{"Row", AnimProperty::LocalScale, {{0, Vector4(0)}, {0.25f, Vector4(1)}}}});
    LegacyAnimation& anim = panel->AddComponent<LegacyAnimation>();
    anim.AddClip(pulse).AddClip(pop);
    anim.Play();  // the default clip, as playAutomatically would
    EXPECT_TRUE(anim.IsPlaying("Pulse"));
    // After 2.5 s the one-second loop is at 0.5 s again, which is the peak of the pulse, hence the
    // scale of 1.2 below.
    Frames(151);  // played from frame 1: 2.5 s, beats at 0.5, 1.5, 2.5
    EXPECT_EQ(log->calls.size(), 3u);
    EXPECT_NEAR(badge->transform().localScale.x, 1.2f, 1e-3f);
    EXPECT_TRUE(anim.Play("Pop"));
    // The clip is at 0 in the first of these frames, so after 15 it has reached 14/60 s, just
    // short of its 0.25 s. The next frame brings it to the end, where it stops with the row at its
    // final scale.
    Frames(15);
    EXPECT_TRUE(anim.isPlaying());
    Frame();
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(row->transform().localScale, Vector3(1));
    // An unknown name is reported through the return value, and playback is not started.
    EXPECT_FALSE(anim.Play("Missing"));

    // Enabling with playAutomatically starts the default clip.
    LegacyAnimation& notice = badge->AddComponent<LegacyAnimation>();
    notice.AddClip(pulse);
    // The clip was added when the component was already enabled, so the object is switched off and
    // on to go through enabling again, now with a default clip to start.
    badge->SetActive(false);
    EXPECT_FALSE(notice.isPlaying());
    badge->SetActive(true);
    EXPECT_TRUE(notice.IsPlaying("Pulse"));
}

}  // namespace
