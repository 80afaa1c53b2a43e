#pragma once
// HouseAd: how this build shows a full-screen ad. The ad network (and the publisher's
// SDK) ask it to cover the screen with a card for one of Antline's skins or arenas, a
// countdown and then a close control; closing reports back whether the countdown had
// run out (a rewarded video counts as watched only then). It lives on a persistent
// canvas above every scene and the loading overlay; only toasts draw above it.
//
// While an ad is up the game is paused, as a phone pauses the game behind a full-screen
// ad: game time stands still (the time scale is 0; the level, its ants and the fixed
// steps wait) and every component hears OnApplicationPause(true), then (false) when the
// ad closes. The ad's own countdown runs on unscaled time. Every press lands on the ad,
// never on the level.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/ad_network.h"
#include "engine/ui/text.h"

namespace game {

class HouseAd : public engine::Component, public engine::AdPresenter {
  public:
    engine::Ref<engine::GameObject> panel;  // the cover; inactive when no ad is up
    engine::Ref<engine::Transform> card;    // bobs gently while the ad is up
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> kind;  // "REWARDED VIDEO" / "AD"
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> closeLabel;
    engine::Ref<engine::GameObject> art;  // tinted per featured item
    // The featured items, one per showing in turn.
    std::vector<std::string> features{"Golden Ant skin", "Candy arena", "Ninja Ant skin",
                                      "Snowfield arena", "Robo Ant skin"};

    void Present(const engine::AdShowing& showing,
                 std::function<void(bool watched)> closed) override;
    // The close control: closes the ad at any time (early: not watched).
    void Close();
    bool showing() const { return static_cast<bool>(closed_); }
    float remaining() const { return remaining_; }
    int shownCount() const { return shownCount_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Refresh();
    void PauseGame(bool paused);
    bool pausedGame_ = false;
    float timeScaleBefore_ = 1;
    std::function<void(bool)> closed_;
    float remaining_ = 0;
    float elapsed_ = 0;
    int shownCount_ = 0;
    engine::AdFormat format_ = engine::AdFormat::Rewarded;
};

}  // namespace game
