#pragma once
// DrawGuide: shows the player what to draw. The guide's object carries a LineRenderer
// whose points are offsets from the guide's position (the suggested wall) and has the
// pointer as its first child. From before the level's first frame until play starts,
// the pointer traces the line in `duration` seconds, shrinks away (0.3 s), pops back
// at the start (to scale 1.35 in 0.25 s), waits 0.3 s and traces again. When the level
// enters play (OnLevelStart) the pointer shrinks to 0 in 0.25 s and no new trace starts.
// Without a pointer, or with fewer than two line points, nothing moves.
//
// The level's hint (LevelHint) hides a guide until it is asked for and shows it again
// at any time: Show starts the demonstration afresh (line back at full strength, the
// pointer at its tracing scale), in warm-up or in play; Dismiss ends it the way play's
// start does (the pointer shrinks away, the line fades if it has a LineFade).
//
// TutorialUI: an interface element shown only in the first levels (level number up to
// levelRequire), decided once before its first frame.
//
// GuideHand: an interface image that shows the level's guide pointer on screen: each
// frame it puts its pivot on the pointer's screen point and takes the pointer's scale
// (relative to pointerScale), and hides while there is no guide pointer to show. The
// hand keeps off the food (a guide's line usually ends by the pile): it is drawn
// mirrored about its fingertip (the sprite + "_x", "_y" or "_xy", drawn mirrored, with
// the pivot mirrored too) so that its body reaches away from the food, sideways and
// up or down (near the pile it keeps its last way, so it does not flicker), and where
// the pile would still lie under it, it fades to a ghost (GHOST_ALPHA) in a few frames.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/event_manager.h"

namespace game {

class DrawGuide : public engine::Component {
  public:
    static constexpr float SHRINK_TIME = 0.3f;   // shrink after a trace
    static constexpr float GROW_TIME = 0.25f;    // pop back at the start
    static constexpr float GROWN_SCALE = 1.35f;  // the pointer's scale while tracing
    static constexpr float PAUSE_TIME = 0.3f;    // wait before the next trace
    static constexpr float STOP_TIME = 0.25f;    // shrink away when play starts

    float duration = 3;    // seconds of one trace of the whole line
    bool started = false;  // the level has entered play: the demonstration stops

    // World points the pointer traces (empty until the demonstration has started).
    const std::vector<engine::Vector3>& tracePoints() const { return tracePoints_; }
    // Completed traces so far.
    int traces() const { return traces_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnDrawStart(GameEvent, engine::Component*, const EventParam&);

    // Shows the guide's object and demonstrates from the start.
    void Show();
    // Hides the guide's object (its demonstration stops with it).
    void Hide();
    // Ends the demonstration as play's start does.
    void Dismiss();
    // Whether a demonstration is under way (shown, and not ended or dismissed).
    bool demonstrating() const { return demonstrating_ && !started; }

  private:
    void Begin();
    engine::Routine Demonstrate();
    bool demonstrating_ = false;
    std::vector<engine::Vector3> tracePoints_;
    int traces_ = 0;
};

class TutorialUI : public engine::Component {
  public:
    int32_t levelRequire = 3;  // highest level number that shows the element

    void Start() override;
};

class GuideHand : public engine::Component {
  public:
    static constexpr float GHOST_ALPHA = 0.25f;

    engine::Ref<DrawGuide> guide;            // none: the first active DrawGuide found each frame
    engine::Ref<engine::GameObject> visual;  // shown while a pointer is on screen
    float pointerScale = DrawGuide::GROWN_SCALE;  // pointer scale drawn at scale 1

    // The hand's mirroring (x, y each 1 or -1); (0, 0) before it first showed.
    engine::Vector2 mirror() const { return mirror_; }

    void LateUpdate() override;

  private:
    engine::Vector2 mirror_{0};
    engine::Vector2 basePivot_{-1};  // the fingertip, as the recipe set the pivot
    std::string baseSprite_;         // mirrored ones are this + "_x", "_y", "_xy"
};

}  // namespace game
