#pragma once
// LegacyAnimation: plays one clip at a time by name, as the old animation component does.
//
// With playAutomatically, enabling the component plays `clip` from its start (add the
// clips before it is enabled: in the recipe that builds the object). Play
// starts a clip at time 0 (sampled at the next step, not advanced in it); the clip's
// wrap mode decides what happens at its end (Once stops on the last pose). Clip events
// go to the object's AnimationEventReceiver components. Disabling stops playback.

#include <string>
#include <vector>

#include "engine/ui/animation_clip.h"
#include "engine/ui/animator_system.h"

namespace engine {

class LegacyAnimation final : public AnimationPlayer {
  public:
    std::vector<ClipRef> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;

    LegacyAnimation& AddClip(ClipRef c);
    // false (with a warning) when there is no clip of that name; "" plays `clip`.
    bool Play(const std::string& name = "");
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
    // Seconds played of the current clip.
    float time() const { return static_cast<float>(playTime_); }

    void StepAnimation(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    ClipRef playing_;
    bool fresh_ = false;
    double playTime_ = 0;
};

}  // namespace engine
