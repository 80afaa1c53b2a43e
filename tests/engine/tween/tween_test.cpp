/*
 * Runs tweens and sequences in a real world stepped by hand at 1/60 s, so an expected time becomes
 * an exact frame number: 0.5 s is 30 frames. Most tests build a tween over the fixture's float,
 * step some frames, then check the value, the handle's state and how often completion was
 * reported. The rest cover sequences, loops, destroyed targets, time scale, coroutines and handles
 * that outlive their world. Tweens are created through static calls that take no world, and they
 * advance only when the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    void Frame(float dt = DT) { world.Step(dt, dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A float tween 0 -> 1 with the given settings, written into `value`.
    Tween FloatTween(float duration) {
        // The start value comes from the getter when the tween starts running, not when this is
        // called. Tests that reuse the fixture's float therefore reset it before building the next
        // tween.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration);
    }

    World world;
    float value = 0;
    int completions = 0;
};

// ---- Timing ---------------------------------------------------------------------------

TEST_F(TweenTest, ValueTweenReachesItsEndExactlyInTheFrameItsDurationIsUp) {
    struct Case {
        float duration;
        int frames;  // 1/60 s frames until completion
    };
    // Frame counts are duration times 60, so 0.35 s gives 21. A zero duration still needs one
    // frame: the tween is active with its value untouched until the first step. Steps of 1/60 s
    // are not exact in floating point, yet completion must not slip by a frame.
    for (Case c :
         {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.2f, 12}, Case{0.35f, 21}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.duration);
        value = 0;
        completions = 0;
        Tween t = FloatTween(c.duration).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
            EXPECT_EQ(value, 1.0f);  // the end value is set before OnComplete
        });
        Frames(c.frames - 1);
        EXPECT_TRUE(t.IsActive());
        EXPECT_LT(value, 1.0f);
        Frame();
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        // Steps on past the end to prove that a finished tween does not report completion again.
        Frames(5);
        EXPECT_EQ(completions, 1);
    }
}

// Records the frame in which its tween, made during its first Update, completes.
class TweenStarter : public Component {
  public:
    void Update() override {
        // Update runs again in later frames, and without this guard each run would start another
        // tween whose completion overwrites doneFrame.
        if (made) return;
        made = true;
        Tweens::Value(0, 1, 0.5f, nullptr).OnComplete([this] { doneFrame = Time().frameCount; });
    }
    bool made = false;
    int64_t doneFrame = -1;
};

TEST_F(TweenTest, TweenMadeDuringUpdateCountsFromThatFrame) {
    TweenStarter& starter = GameObject::Create("Starter").AddComponent<TweenStarter>();
    Frames(40);
    EXPECT_EQ(starter.doneFrame, 31);  // made in frame 1, 30 frames of 1/60 s later
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTween(1.0f);
    Frames(30);
    // Halfway through, an out-quad ease gives 1 - (1 - 0.5)^2 = 0.75, where a linear one would
    // give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartValueIsReadWhenTheDelayEnds) {
    Tween t =
        FloatTween(0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Frames(15);
    value = 0.5f;  // changed during the delay: the tween starts from here
    Frames(15);
    EXPECT_EQ(value, 0.5f);
    // The delay takes frames 1 to 30. At frame 45 the tween is halfway from 0.5 to 1, which is
    // 0.75; had it read its start value when it was made, this would be 0.5. It ends at frame 60,
    // delay and duration together.
    Frames(15);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    Frames(14);
    EXPECT_TRUE(t.IsActive());
    Frame();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndHitKnownMidpoints) {
    // The loop casts integers to the enum, so it relies on the eases being numbered from 0 without
    // gaps and on InOutBounce being the last. An ease added after that one would not be covered
    // until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(EvaluateEase(e, 0), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(e, 1), 1.0f, 1e-5f);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    struct Mid {
        Ease ease;
        float atHalf;
    };
    // The in and out forms mirror each other: InCubic at half is 0.5^3 = 0.125, and OutCubic is 1
    // - 0.125 = 0.875.
    for (Mid m :
         {Mid{Ease::Linear, 0.5f}, Mid{Ease::InQuad, 0.25f}, Mid{Ease::OutQuad, 0.75f},
          Mid{Ease::InOutQuad, 0.5f}, Mid{Ease::InCubic, 0.125f}, Mid{Ease::OutCubic, 0.875f},
          Mid{Ease::InOutSine, 0.5f}, Mid{Ease::OutBounce, 0.765625f}}) {
        EXPECT_NEAR(EvaluateEase(m.ease, 0.5f), m.atHalf, 1e-5f) << EaseName(m.ease);
    }
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    // Name lookup is case-sensitive and returns an empty optional for a name it does not know.
    EXPECT_FALSE(EaseFromName("outquad").has_value());
}

// ---- Kill and complete ----------------------------------------------------------------

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteSnapsToTheEnd) {
    Tween t = FloatTween(1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    const float reached = value;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Together with the first 10 frames this passes the 60 the tween would have needed, so a kill
    // that only paused it would show up here.
    Frames(70);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(completions, 0);

    value = 0;
    Tween u = FloatTween(1.0f).SetDelay(5).OnComplete([&] { ++completions; });
    Frame();
    // Takes effect inside the call: the end value is written and OnComplete has run before the
    // next frame is stepped. The second call below finds an inactive tween and must not complete
    // it again.
    u.Kill(true);  // even before its delay ran out
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    u.Kill(true);
    Frames(3);
    EXPECT_EQ(completions, 1);
}

// Callbacks run while the tweens are being advanced, so killing, completing or adding a tween from
// inside one must not disturb that pass. The handles are declared before they are assigned because
// the lambdas capture them by reference; the callbacks first run in a later frame, when the
// assignment is done.
TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens) {
    // Kills itself from its own update, as a gauge does when it fills up.
    Tween self;
    self = FloatTween(1.0f)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   if (value >= 0.5f) self.Kill();
               })
               .OnComplete([&] { ++completions; });
    Frames(60);
    EXPECT_FALSE(self.IsActive());
    // The tolerance is a little over one frame's progress, 1/60 or about 0.0167, because rounding
    // may delay the moment the value reaches 0.5 by a frame.
    EXPECT_NEAR(value, 0.5f, 0.02f);
    EXPECT_EQ(completions, 0);

    // Completes itself from its own update.
    value = 0;
    Tween snap;
    snap = FloatTween(1.0f).OnUpdate([&] { snap.Kill(true); }).OnComplete([&] { ++completions; });
    Frame();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);

    // A completion starts the next tween, which counts from the frame it was made in.
    float second = 0;
    int64_t secondDone = -1;
    Tweens::Value(0, 1, 0.25f, nullptr).OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.25f)
            .OnComplete([&] { secondDone = world.time().frameCount; });
    });
    const int64_t start = world.time().frameCount;
    Frames(40);
    EXPECT_EQ(second, 1.0f);
    // Each tween takes 15 frames. The second is made in frame start + 15 and ends in start + 30,
    // so handing over costs no extra frame.
    EXPECT_EQ(secondDone - start, 30);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetAndIsTweening) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    Tweens::LocalMove(a.transform(), {1, 0, 0}, 1);
    Tweens::Scale(a.transform(), 2.0f, 1).OnComplete([&] { ++completions; });
    Tweens::LocalMove(b.transform(), {1, 0, 0}, 1);
    Tweens::Value(0, 1, 1, nullptr).SetTarget(&b);
    EXPECT_TRUE(Tweens::IsTweening(&a.transform()));
    // Kill returns how many tweens it ended, here the move and the scale. Passing true snaps both
    // to their end values first, which also fires the scale's completion.
    EXPECT_EQ(Tweens::Kill(&a.transform(), true), 2);
    EXPECT_EQ(a.transform().localPosition, Vector3(1, 0, 0));
    EXPECT_EQ(a.transform().localScale, Vector3(2));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(&a.transform()));
    EXPECT_TRUE(Tweens::IsTweening(&b.transform()));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    // A GameObject and its transform are separate targets. This ends only the value tween attached
    // to the object, so the move on its transform is the one left active.
    EXPECT_EQ(Tweens::Kill(&b), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

// ---- Loops ------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Sample {
        int frame;
        float value;
    };
    struct Case {
        LoopType type;
        int loops;
        std::vector<Sample> samples;
        int completeFrame;
    };
    // One loop is 30 frames. With yoyo the second loop runs backwards, so at frame 59 it is 29/30
    // of the way back and the value is 1 - 29/30 = 1/30. With restart, frames 15, 45 and 75 are
    // each halfway through a loop and read the same.
    const std::vector<Case> cases = {
        {LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {59, 1 / 30.0f}}, 60},
        {LoopType::Restart, 3, {{15, 0.5f}, {45, 0.5f}, {75, 0.5f}}, 90},
        {LoopType::Yoyo, 3, {{45, 0.5f}, {75, 0.5f}}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        value = 0;
        completions = 0;
        Tween t = FloatTween(0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        int frame = 0;
        for (const Sample& s : c.samples) {
            Frames(s.frame - frame);
            frame = s.frame;
            EXPECT_NEAR(value, s.value, 1e-4f) << "frame " << s.frame;
        }
        // Stops one frame short of completion, whatever frame the last sample was taken in. For
        // the first case that is 60 - 1 - 59 = 0 further frames.
        Frames(c.completeFrame - 1 - frame);
        EXPECT_TRUE(t.IsActive());
        Frame();
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completions, 1);
        // An odd yoyo count ends on the end value, an even one back at the start.
        EXPECT_EQ(value, c.type == LoopType::Yoyo && c.loops % 2 == 0 ? 0.0f : 1.0f);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndNeverComplete) {
    Tween t = FloatTween(0.35f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween has no end to snap to, so even a completing kill just stops it and
    // OnComplete stays silent.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, PauseFreezesAndPlayResumes) {
    Tween t = FloatTween(0.5f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Longer than the whole tween, so any time counted during the pause would finish it. After
    // Play the remaining 15 frames are still needed.
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Play();
    Frames(15);
    EXPECT_EQ(value, 1.0f);
}

// ---- Sequences --------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysAppendedAndInsertedItemsAtTheirTimes) {
    Vector3 v(0);
    auto axis = [&](int i, float duration) {
        return Tweens::To([&v, i] { return v[i]; }, [&v, i](float x) { v[i] = x; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    };
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        // The returned callback outlives this call, so it copies the text but keeps references to
        // the log and the world, which last for the whole test. The world is a fixture member and
        // needs the init-capture to be held by reference.
        return [&log, &world = world, what] {
            log.push_back(what + "@" + std::to_string(world.time().frameCount));
        };
    };
    // Appended items run end to end: x from 0 to 0.5 s, a gap to 0.75 s, the callback there at
    // frame 45, then y until 1.25 s at frame 75. The inserted z plays beside x from time 0 and
    // does not push anything back. In the last frame y reports before the sequence does.
    Sequence s = Tweens::NewSequence();
    s.Append(axis(0, 0.5f).OnComplete(note("x")))
        .AppendInterval(0.25f)
        .AppendCallback(note("call"))
        .Append(axis(1, 0.5f).OnComplete(note("y")))
        .Insert(0, axis(2, 0.25f).OnComplete(note("z")))
        .OnComplete(note("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    Frames(15);  // 0.25 s
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_EQ(v.z, 1.0f);
    Frames(45);  // 1.0 s
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    Frames(15);  // 1.25 s
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"z@15", "x@30", "call@45", "y@75", "seq@75"}));
}

TEST_F(TweenTest, EndlessRestartingSequenceRewindsBetweenLoops) {
    // Out to x = 2 and back, each leg after a 0.25 s pause, forever.
    GameObject& mover = GameObject::Create("Mover");
    Transform& t = mover.transform();
    Sequence s = Tweens::NewSequence();
    // An item's delay counts as part of the sequence, so one loop is 2 x (0.25 + 1) = 2.5 s, or
    // 150 frames. Frame 180 is thus 30 frames into the second loop: 0.25 s of waiting and 0.25 s
    // of moving give x = 0.5. The first leg must start from x = 0 again for that to hold.
    s.Append(Tweens::LocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.25f))
        .Append(Tweens::LocalMove(t, {0, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.25f))
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::Linear);
    struct Sample {
        int frame;
        float x;
    };
    int frame = 0;
    for (Sample smp : {Sample{15, 0}, Sample{45, 1}, Sample{75, 2}, Sample{90, 2}, Sample{120, 1},
                       Sample{149, 1 / 30.0f}, Sample{165, 0}, Sample{180, 0.5f}, Sample{210, 1.5f},
                       Sample{270, 1}}) {
        Frames(smp.frame - frame);
        frame = smp.frame;
        EXPECT_NEAR(t.localPosition.x, smp.x, 1e-3f) << "frame " << smp.frame;
    }
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, SequenceEaseWarpsTheWholeTimelineAndYoyoPlaysItBack) {
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Frames(30);
    // At half time the sequence's in-quad ease places the playhead at 0.5^2 = 0.25 of the
    // timeline, and the linear item inside follows it.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);

    value = 0;
    int calls = 0;
    Sequence y = Tweens::NewSequence();
    // The callback sits at 0.5 s, exactly where playback turns round, so the playhead touches it
    // at the end of the forward pass and the start of the backward one.
    y.Append(FloatTween(0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(y.IsActive());
    EXPECT_EQ(calls, 1);  // callbacks fire going forwards only
}

TEST_F(TweenTest, BuildingASequenceThatHasStartedIsRefused) {
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1);
    Frame();
    // A death test runs its statement in a child process, so the aborted call leaves this world
    // and its tweens as they were for the checks below.
    EXPECT_DEATH(s.Append(Tweens::Value(0, 1, 1, nullptr)), "build the sequence before it starts");
    Tween played = Tweens::Value(0, 1, 1, nullptr);
    Frame();
    EXPECT_DEATH(Tweens::NewSequence().Append(played), "add a fresh tween");
    EXPECT_DEATH(Tweens::NewSequence().Append(Tweens::Value(0, 1, 1, nullptr).SetLoops(-1)),
                 "cannot loop forever");
}

// ---- Targets, time and routines ---------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
    GameObject& a = GameObject::Create("A");
    Tween move = Tweens::LocalMove(a.transform(), {5, 0, 0}, 1).OnComplete([&] { ++completions; });
    GameObject& b = GameObject::Create("B");
    Sequence loop = Tweens::NewSequence();
    // Looping forever, this sequence could not become inactive by running out, so only the loss of
    // its target can have ended it. The single move would have finished by frame 60, and the 90
    // frames stepped here show that it did not complete either.
    loop.Append(Tweens::LocalMove(b.transform(), {1, 0, 0}, 0.5f))
        .Append(Tweens::LocalMove(b.transform(), {0, 0, 0}, 0.5f))
        .SetLoops(-1)
        .OnComplete([&] { ++completions; });
    Frames(10);
    world.Destroy(&a);
    world.Destroy(&b);
    Frames(80);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(loop.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallRunsOnRealTimeUnlessToldOtherwise) {
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int frame;  // -1: never within 120 frames
    };
    // Half a second of real time is 30 frames at any time scale. In game time, scale 2 halves that
    // to 15 frames, and scale 0 means the call never comes due.
    for (Case c : {Case{0, true, 30}, Case{2, true, 30}, Case{2, false, 15}, Case{0, false, -1}}) {
        SCOPED_TRACE(testing::Message() << c.timeScale << " " << c.ignoreTimeScale);
        world.time().timeScale = c.timeScale;
        int64_t firedAt = -1;
        const int64_t start = world.time().frameCount;
        Tweens::DelayedCall(
            0.5f, [&] { firedAt = world.time().frameCount - start; }, c.ignoreTimeScale);
        Frames(120);
        EXPECT_EQ(firedAt, c.frame);
        // The last case leaves its call pending, and its callback refers to variables that die
        // with this iteration.
        Tweens::KillAll();
    }
    // Tweens on real time keep playing while the game is paused.
    world.time().timeScale = 0;
    value = 0;
    FloatTween(0.5f).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

// Awaits a tween and notes the frame in which it resumed.
class TweenAwaiter : public Component {
  public:
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        co_await Tweens::Value(0, 1, 0.5f, nullptr);
        resumedFrame = Time().frameCount;
        // Ten seconds is far beyond the 60 frames the test runs, so the second wait can only end
        // through the kill. The lambda holds a copy of the handle, and killing through the copy
        // ends the same tween.
        Tween killed = Tweens::Value(0, 1, 10, nullptr);
        Tweens::DelayedCall(
            0.1f, [killed]() mutable { killed.Kill(); }, false);
        co_await killed.WaitForCompletion();
        secondFrame = Time().frameCount;
    }
    int64_t resumedFrame = -1, secondFrame = -1;
};

TEST_F(TweenTest, RoutinesAwaitCompletionOrKill) {
    TweenAwaiter& w = GameObject::Create("W").AddComponent<TweenAwaiter>();
    Frames(60);
    // Made in frame 1, completes in frame 31, the routine resumes after the next Update.
    EXPECT_EQ(w.resumedFrame, 32);
    // The delayed call is made in frame 32 and fires 6 frames later, in 38; as with completion,
    // the routine resumes one frame after that.
    EXPECT_EQ(w.secondFrame, 32 + 7);
}

TEST_F(TweenTest, PathMovesAlongStraightSegmentsAtConstantSpeed) {
    GameObject& p = GameObject::Create("Pointer");
    p.transform().localPosition = {0, 1, 0};
    // From (0,1,0): 3 units along x, then 4 units along z while climbing 0 -> total 3 + 5.
    Tweens::Path(p.transform(), {{3, 1, 0}, {3, 4, 4}}, 1.0f).SetEase(Ease::Linear);
    Frames(15);  // 2 units travelled
    EXPECT_NEAR(glm::length(p.transform().position() - Vector3(2, 1, 0)), 0, 1e-3f);
    Frames(30);  // 6 units: 3 along the second segment (3/5 of it)
    // The second segment rises 3 in y and runs 4 in z, so it is 5 long. Three units along it give
    // y = 1 + 3 x 3/5 = 2.8 and z = 4 x 3/5 = 2.4.
    EXPECT_NEAR(glm::length(p.transform().position() - Vector3(3, 1 + 1.8f, 2.4f)), 0, 1e-3f);
    Frames(15);
    EXPECT_EQ(p.transform().position(), Vector3(3, 4, 4));
}

TEST_F(TweenTest, HandlesOfAnotherWorldReadAsInactive) {
    Tween foreign;
    {
        World other;
        // While the inner world is alive, new tweens go to it rather than to the fixture's world.
        foreign = Tweens::Value(0, 1, 1, nullptr);
        EXPECT_TRUE(foreign.IsActive());
    }
    EXPECT_FALSE(foreign.IsActive());
    // A handle may outlive its world; killing through it must do nothing.
    foreign.Kill();
    Tween mine = Tweens::Value(0, 1, 1, nullptr);
    EXPECT_TRUE(mine.IsActive());
    // Each is the first tween made in its own world, so equality has to tell worlds apart and not
    // just positions within one.
    EXPECT_FALSE(foreign == mine);
}

}  // namespace
