#pragma once
// TweenSystem: owns and advances the tweens of one world.
//
// Get it with world.GetOrAddSystem<TweenSystem>() (the builders of tweens.h do so for
// the current world). Every frame, in AfterUpdate (after Update and the frame's
// routines), each top-level tween advances by the time its clock moved since its last
// update: game time (scaled by the time scale) or, for tweens marked SetUpdate(true),
// real time. Tweens are advanced in creation order.
//
// Callbacks may create, kill or complete tweens at any time: a tween made during the
// update is first advanced in the next frame; a kill takes effect at once; storage is
// reclaimed after the pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace engine {

struct TweenNode;

class TweenSystem final : public WorldSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    void AfterUpdate(World& world) override;

    // Top-level tweens still active (sequences count once).
    size_t ActiveCount() const;
    // Kills every top-level tween whose target is `target`; returns how many.
    int KillTarget(ObjectId target, bool complete);
    bool IsTweening(ObjectId target) const;
    void KillAll(bool complete = false);

    // ---- Used by the handles and the builders --------------------------------------
    // A new node whose clock starts now.
    TweenNode& Create(World& world, bool sequence);
    // The live node of a handle, or nullptr once it has finished.
    TweenNode* Resolve(TweenId id) const;
    // Moves a fresh top-level tween into a sequence at `start`.
    void Nest(TweenNode& sequence, TweenNode& child, double start);
    void Kill(TweenNode& node, bool complete);
    // The current world's system, or nullptr when there is no world or no tween yet.
    static TweenSystem* Current();

  private:
    void Step(TweenNode& node, World& world);
    // Plays `node` to `t` seconds (delay included) and completes it when t reaches the
    // end. Nested tweens are driven through here by their sequence.
    void Advance(TweenNode& node, double t);
    void Goto(TweenNode& node, double t);
    void MoveTimeline(TweenNode& seq, double from, double to);
    void DriveNested(TweenNode& child, double local);
    void Finish(TweenNode& node);
    bool TargetLost(const TweenNode& node) const;
    void Purge();

    std::vector<std::unique_ptr<TweenNode>> slots_;  // index 0 unused
    std::vector<uint32_t> free_;
    uint64_t tick_ = 0;
    bool updating_ = false;
};

}  // namespace engine
