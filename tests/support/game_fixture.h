#pragma once
// The headless fixture: a fresh World with an in-memory preference store, the game's
// statics reset, the log captured, and helpers to step frames at 1/60 s.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/storage/memory_pref_store.h"
#include "game/core/statics.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() : log(engine::LogCapture::Stderr::Silence) {
        engine::Log::Clear();
        engine::RunSignals::Clear();
        engine::Random::SeedAll(1);
        game::Statics::ResetAll();
        world_ = std::make_unique<engine::World>();
        auto store = std::make_unique<engine::MemoryPrefStore>();
        prefs_ = store.get();
        engine::Application::Get(*world_).SetPrefs(std::move(store));
    }
    ~GameFixture() override {
        world_.reset();
        game::Statics::ResetAll();
    }

    engine::World& world() { return *world_; }
    engine::MemoryPrefStore& prefs() { return *prefs_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame, kFrame);
    }
    // Frames for `seconds` of unscaled time (a full-screen ad stops game time, not this).
    void StepSeconds(double seconds) {
        const double end = world_->time().unscaledTime + seconds - 1e-9;
        while (world_->time().unscaledTime < end) Step();
    }
    // Ends this run (in an orderly way, or as if the process were killed) and starts a
    // new one over the same store.
    void Restart(bool orderly = true) {
        if (orderly) world_->SendApplicationQuit();
        auto store = std::make_unique<engine::MemoryPrefStore>();
        for (const std::string& k : prefs_->Keys()) {
            if (prefs_->GetString(k, "\x01") != "\x01")
                (void)store->SetString(k, prefs_->GetString(k));
            else if (prefs_->GetInt(k, INT32_MIN) != INT32_MIN)
                (void)store->SetInt(k, prefs_->GetInt(k));
            else
                (void)store->SetFloat(k, prefs_->GetFloat(k));
        }
        world_.reset();
        game::Statics::ResetAll();
        world_ = std::make_unique<engine::World>();
        prefs_ = store.get();
        engine::Application::Get(*world_).SetPrefs(std::move(store));
    }

    engine::LogCapture log;

  private:
    std::unique_ptr<engine::World> world_;
    engine::MemoryPrefStore* prefs_ = nullptr;
};

}  // namespace testing_support
