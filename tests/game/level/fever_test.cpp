// The fever gauge: charging over 0.5 s, the snap to a fever at 0.95, the 10 s linear
// drain with the glow pulse, the idle drain, the clamp and the hooks.
#include "game/level/fever.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/fever_charge.h"
#include "support/game_fixture.h"
#include "support/level_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class FeverTest : public GameFixture {
  protected:
    FeverTest() {
        world().BeginConstruction(nullptr);
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& go = engine::GameObject::Create("Fever", &canvas.transform());
        fever_ = &go.AddComponent<Fever>();
        engine::GameObject& panel = engine::GameObject::Create("Panel", &go.transform());
        fever_->panel = &panel;
        engine::GameObject& fill = engine::GameObject::Create("Fill", &panel.transform());
        engine::RectTransform::Of(fill).SetSize({40, 10});
        fever_->fill = &fill.AddComponent<engine::UiImage>();
        fever_->glow =
            &engine::GameObject::Create("Glow", &panel.transform()).AddComponent<engine::UiImage>();
        fever_->minHeight = 10;
        fever_->maxHeight = 410;
        world().EndConstruction();
        Fever::OnStartFever = [this] { starts++; };
        Fever::OnEndFever = [this] { ends++; };
    }
    Fever& fever() { return *fever_; }
    // Charges to exactly `v` (with the idle drain held off by a running fill).
    void ChargeTo(float v) {
        fever().ChangeAmount(v - Fever::Value());
        StepSeconds(0.55);
    }

    int starts = 0, ends = 0;

  private:
    Fever* fever_ = nullptr;
};

TEST_F(FeverTest, AHalfChargeTakesHalfASecondThenDrainsByItself) {
    EXPECT_EQ(Fever::Instance, &fever());
    EXPECT_FLOAT_EQ(Fever::FeverTime(), 10);
    fever().ChangeAmount(0.5f);
    EXPECT_TRUE(Fever::IsCharging());
    StepSeconds(0.25);
    EXPECT_GT(Fever::Value(), 0.25f);  // out-quad: ahead of a straight line
    EXPECT_LT(Fever::Value(), 0.5f);
    StepSeconds(0.26);
    EXPECT_FALSE(Fever::IsCharging());
    EXPECT_NEAR(Fever::Value(), 0.5f, 0.002f);
    StepSeconds(2);
    EXPECT_NEAR(Fever::Value(), 0.4f, 0.003f);
    EXPECT_EQ(starts, 0);
}

TEST_F(FeverTest, ReachingNinetyFivePercentSnapsToFullAndDrainsOverTheFeverTime) {
    ChargeTo(0.5f);
    fever().ChangeAmount(0.5f);
    // Frame by frame to the snap: the fill passes 0.95 before its own end and the value
    // jumps to exactly 1 there, not to where the fill would have been.
    float last = Fever::Value();
    while (!Fever::IsFevering()) {
        ASSERT_LT(Fever::Value(), 0.95f);
        last = Fever::Value();
        Step();
        ASSERT_LT(world().time().time, 1.0) << "no fever from 0.5 + 0.5";
    }
    const double snapAt = world().time().time;
    EXPECT_LT(last + 0.05f, 1.0f) << "the frame before the snap was short of full";
    EXPECT_FLOAT_EQ(Fever::Value(), 1.0f);
    EXPECT_FALSE(Fever::IsCharging());
    EXPECT_EQ(starts, 1);
    // A linear drain over 10 s from the moment of the snap.
    StepSeconds(5);
    EXPECT_NEAR(Fever::Value(), 0.5f, 0.01f);
    // The glow pulses from 0 to 1 and back, 0.35 s each way.
    float lo = 1, hi = 0;
    for (int i = 0; i < 60; ++i) {
        const float shown = Fever::GlowAlpha();  // the gauge draws what the frame began with
        Step();
        lo = std::min(lo, Fever::GlowAlpha());
        hi = std::max(hi, Fever::GlowAlpha());
        EXPECT_FLOAT_EQ(fever().glow->color.a, shown);
    }
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.9f);
    while (Fever::IsFevering()) {
        Step();
        ASSERT_LT(world().time().time, snapAt + 11) << "the fever outlasts its time";
    }
    EXPECT_NEAR(world().time().time - snapAt, 10.0, 1.5 / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(Fever::Value(), 0);
    EXPECT_FLOAT_EQ(Fever::GlowAlpha(), 0);
}

TEST_F(FeverTest, ASecondChangeRestartsFromTheValueReachedSoFar) {
    fever().ChangeAmount(0.4f);
    StepSeconds(0.2);
    const float reached = Fever::Value();
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 0.4f);
    fever().ChangeAmount(0.2f);
    StepSeconds(0.4);
    EXPECT_TRUE(Fever::IsCharging());  // a full 0.5 s from the second call
    while (Fever::IsCharging()) Step();
    EXPECT_NEAR(Fever::Value(), reached + 0.2f, 1e-5f);
}

TEST_F(FeverTest, ChangesDuringAFeverAndOutOfRangeValuesDoNothingBeyondTheLimits) {
    ChargeTo(0.3f);
    fever().ChangeAmount(-2);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Fever::Value(), 0);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Fever::Value(), 0);  // the idle drain stops at 0

    fever().ChangeAmount(3);
    StepSeconds(0.1);
    ASSERT_TRUE(Fever::IsFevering());
    EXPECT_LE(Fever::Value(), 1.0f);
    StepSeconds(1);
    const float during = Fever::Value();
    fever().ChangeAmount(0.5f);
    fever().ChangeAmount(-0.5f);
    EXPECT_FALSE(Fever::IsCharging());
    Step();
    EXPECT_LT(Fever::Value(), during);
    EXPECT_NEAR(Fever::Value(), during - 1.0f / 600, 1e-4);  // the drain alone moved it
}

TEST_F(FeverTest, FillHeightFollowsTheValueBetweenItsLimits) {
    Step();
    EXPECT_FLOAT_EQ(fever().fill->rectTransform().size().y, 10);
    EXPECT_FLOAT_EQ(fever().fill->rectTransform().size().x, 40);
    ChargeTo(0.75f);
    const float v = Fever::Value();
    Step();
    EXPECT_NEAR(fever().fill->rectTransform().size().y, 10 + 400 * v, 0.5f);
}

TEST_F(FeverTest, TurnOnEmptiesAndShowsTurnOffHidesAndSilencesTheHooks) {
    fever().panel->SetActive(false);
    ChargeTo(0.6f);
    fever().TurnOn();
    EXPECT_FLOAT_EQ(Fever::Value(), 0);
    EXPECT_TRUE(fever().panel->activeSelf());

    fever().ChangeAmount(1);
    StepSeconds(0.5);
    ASSERT_TRUE(Fever::IsFevering());
    fever().TurnOff();
    EXPECT_FALSE(fever().panel->activeSelf());
    EXPECT_FALSE(*Fever::OnStartFever);
    EXPECT_FALSE(*Fever::OnEndFever);
    StepSeconds(10);
    EXPECT_FALSE(Fever::IsFevering());  // the drain ran to its end...
    EXPECT_EQ(ends, 0);                 // ...and told nobody
}

TEST_F(FeverTest, TheStateOutlivesTheGaugeAndANewRunStartsAfresh) {
    ChargeTo(0.6f);
    world().Destroy(&fever().gameObject());
    Step();
    EXPECT_EQ(Fever::Instance, nullptr);
    EXPECT_GT(Fever::Value(), 0.55f);  // no gauge: nothing drains it
    Restart();
    EXPECT_FLOAT_EQ(Fever::Value(), 0);
    EXPECT_FALSE(Fever::IsCharging());
    EXPECT_FALSE(*Fever::OnStartFever);
}

}  // namespace

// ---- Charging from the pieces brought home -----------------------------------------------

namespace {

class FeverChargeTest : public testing_support::LevelFixture {};

// Two pieces home in play add two charges, however close together they come: the
// second one's fill carries on what is left of the first one's.
TEST_F(FeverChargeTest, EveryPieceHomeInPlayAddsItsFullCharge) {
    struct Case {
        const char* name;
        int framesApart;
    };
    for (const Case& c : {Case{"in one frame", 0}, Case{"a frame apart", 1},
                          Case{"0.2 s apart", 12}, Case{"a second apart", 60}}) {
        SCOPED_TRACE(c.name);
        content::LevelDesign design = testing_support::OneHoleLevel();
        design.holes[0].spawnRate = 100;
        Gameplay& gp = Load(design);
        engine::GameObject& go = engine::GameObject::Create("Gauge");
        go.AddComponent<Fever>();
        FeverCharge& charge = go.AddComponent<FeverCharge>();
        charge.amountPerPiece = 0.3f;
        Step();
        Ant::CollectCount++;  // during warm-up: counts for nothing
        Step();
        EXPECT_FLOAT_EQ(Fever::Value(), 0);
        gp.Play();
        Ant::CollectCount++;
        Step(c.framesApart);
        Ant::CollectCount++;
        Step();
        while (Fever::IsCharging()) Step();
        const float drained = c.framesApart >= 60 ? 0.05f * 0.5f : 0.0f;  // idle between fills
        EXPECT_NEAR(Fever::Value(), 0.6f - drained, 0.004f);
        Fever::Instance->TurnOn();  // empty for the next case
        world().Destroy(&go);
        Step();
    }
}

}  // namespace
