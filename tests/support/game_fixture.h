#pragma once
// The headless fixture: a run started as the game starts one (app::StartRun) over an
// in-memory preference store, the log captured, and helpers to step frames at 1/60 s.
// A bare fixture registers no content; fixtures of the real game pass options that do.

#include <gtest/gtest.h>

#include <memory>

#include "app/start_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/memory_pref_store.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// A run with nothing of the game's content: engine and game components in a bare world.
inline app::RunOptions BareRun() {
    app::RunOptions options;
    options.content = false;
    options.boot = false;
    return options;
}

// A run with the game's content registered and nothing loaded yet.
inline app::RunOptions ContentRun() {
    app::RunOptions options;
    options.boot = false;
    return options;
}

class GameFixture : public ::testing::Test {
  protected:
    explicit GameFixture(app::RunOptions options = BareRun())
        : log(engine::LogCapture::Stderr::Silence), options_(std::move(options)) {
        Start(std::make_unique<engine::MemoryPrefStore>());
    }
    ~GameFixture() override { world_.reset(); }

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
        Start(std::move(store));
    }

    engine::LogCapture log;

  private:
    void Start(std::unique_ptr<engine::MemoryPrefStore> store) {
        prefs_ = store.get();
        app::StartedRun run = app::StartRun(options_, std::move(store));
        if (!run) {
            ADD_FAILURE() << "the run did not start: " << run.message;
            std::abort();
        }
        world_ = std::move(run.world);
    }

    app::RunOptions options_;
    std::unique_ptr<engine::World> world_;
    engine::MemoryPrefStore* prefs_ = nullptr;
};

}  // namespace testing_support
