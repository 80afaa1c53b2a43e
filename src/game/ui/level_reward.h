#pragma once
// LevelReward: the win panel's reward. When the panel is enabled it shows the level
// just won (LevelChoice::CurrentLevelNumber) and the coins it pays (`coins` times the
// power upgrade's PlayBoosts::winCoins, rounded), and after burstDelay
// seconds plays the burst; the coins are added to the profile when the burst completes,
// once per level, even if the panel has gone by then (a quick tap on "Next"). Each icon
// that lands gives `bump` a little scale punch. The `popIn` parts (the card, the
// buttons) grow from 0.7 to 1 in 0.35 s at each enable. The burst may live in a canvas
// of its own above every panel, so its icons fly over the chapter bar and the counters:
// `burstFrom` is where it then starts (the coin on the card), and the burst's origin is
// put there as it plays.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/ui/collect_animation.h"

namespace game {

class LevelReward : public engine::Component {
  public:
    int32_t coins = 50;
    engine::Ref<CollectAnimation> burst;  // none: the coins are added at once
    engine::Ref<engine::Text> title;      // "LEVEL {0}" with the level just won
    std::string titleFormat = "LEVEL {0}";
    engine::Ref<engine::Text> amountText;  // "+{0}" with the coins
    std::string amountFormat = "+{0}";
    engine::Ref<engine::Transform> bump;       // punched as each icon lands, may be none
    engine::Ref<engine::Transform> burstFrom;  // none: the burst starts where it stands
    std::vector<engine::Ref<engine::Transform>> popIn;
    float burstDelay = 0.35f;  // seconds of game time after the panel shows

    bool paid() const { return paid_; }
    // The coins this win pays: `coins` with the player's boost.
    int32_t Amount() const;

    void OnEnable() override;

  private:
    void Pay();
    bool paid_ = false;  // the burst (and so the payment) has been started
};

}  // namespace game
