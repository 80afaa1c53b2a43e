#pragma once
// LevelHint: the level screen's "Hint" button and the level's guide (the first stroke of
// the level's verified solution, traced by its DrawGuide).
//
// - In levels 1 to `freeUpToLevel`, and in any level whose hint the player has bought
//   before (LevelProgress remembers it by the level's id), the guide shows from the
//   level's start, as the tutorial of the first levels always did; the button shows it
//   again at any time, free.
// - In every other level the guide is hidden until the button is tapped: a rewarded
//   video (Ads::ShowRewardedAd, placement "hint"); when the video grants its reward the
//   guide shows and the level's hint is remembered; when there is no video (the ads
//   say so with their own notice) nothing changes and the button stays.
// - A guide shown during play demonstrates until the player starts the next wall, then
//   goes as it does at play start.
// The button (and its video mark) hides in levels without a guide; the recipe hides it
// with the win.

#include <cstdint>

#include "engine/core/world.h"

namespace game {

class DrawGuide;

class LevelHint : public engine::Component {
  public:
    static constexpr const char* PLACEMENT = "hint";

    int32_t freeUpToLevel = 3;                  // the guide shows unasked up to this level
    engine::Ref<engine::GameObject> button;     // hidden when the level has no guide
    engine::Ref<engine::GameObject> videoMark;  // shown while the hint costs a video

    // The button: shows the guide, after a rewarded video unless it is free.
    void RequestHint();

    bool free() const;  // no video needed (the first levels, or bought before)
    // The player has this level's hint: bought now, or remembered from before.
    bool used() const { return used_; }
    // Videos that granted the hint, and answers of "no video".
    int videosWatched() const { return videosWatched_; }
    int refusals() const { return refusals_; }
    DrawGuide* guide() const;

    void Start() override;
    void Update() override;

  private:
    void OnVideo(bool granted);
    void Reveal();
    void Refresh();
    engine::Ref<DrawGuide> guide_;
    bool freeLevel_ = false;
    bool used_ = false;
    bool waiting_ = false;  // a video is showing
    int videosWatched_ = 0;
    int refusals_ = 0;
    int wallsAtReveal_ = -1;  // walls drawn when a guide was shown in play; -1: none
};

}  // namespace game
