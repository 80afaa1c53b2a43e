#pragma once
// UpgradeButton: one upgrade of the panel, identified by `id` (its level is kept under
// UpgradePanel::UPGRADE_LEVEL_KEY + id). It shows the level counted from 1 ("LVL <b>2</b>",
// the number bold) and the price of the next level, and takes the next level for coins,
// or for a rewarded video when the coins fall short and at every third level.
//
// Refresh (when enabled and on every OnCoinChange and OnPreviewCoin):
//   level  the stored level (0 for a new player)
//   price  prices[level], the last entry for every level past the list
//   offer  a video when Coins < price, or when level > 0 and level is a multiple of 3;
//          priceGroup shows without an offer, rvGroup with one
//   max    with maxLevel set and reached: both hidden, maxGroup shown, the button idle
//
// OnClick: with the video offer, Ads::ShowRewardedAd (placement ""), and on true a
// level-up; otherwise with Coins >= price a level-up, then the price is taken (the coin
// change refreshes every button). Nothing else happens.
//
// A level-up stores the stored level + 1 (read afresh, so two videos in a row give two
// levels), plays UpgradeAnimation's default clip, tells the missions ("buy-upgrades"),
// hands the new levels to play, and after a video refreshes every upgrade button (no
// coin change does it then). The video's answer can come after the button has gone
// (the level reloaded): the level is taken all the same.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/legacy_animation.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace game {

class UpgradeButton : public engine::Component {
  public:
    std::string id;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> levelText;
    std::vector<int32_t> prices{500, 600, 800, 1000, 1500, 2000, 3000, 4000, 5000, 8000, 10000};
    engine::Ref<engine::LegacyAnimation> UpgradeAnimation;
    engine::Ref<engine::GameObject> priceGroup;
    engine::Ref<engine::GameObject> rvGroup;
    engine::Ref<engine::Button> button;  // the button on this object, found on creation
    // 0: no last level. Otherwise the level at which the upgrade is complete, shown by
    // maxGroup (may be none) instead of a price.
    int32_t maxLevel = 0;
    engine::Ref<engine::GameObject> maxGroup;
    std::string levelFormat = "LVL <b>{0}</b>";

    int32_t price = 0;  // the next level's price, as of the last refresh
    int32_t level = 0;  // the stored level, as of the last refresh

    bool VideoOffer() const;  // rvGroup is shown
    bool AtMax() const { return maxLevel > 0 && level >= maxLevel; }

    void Refresh();
    void OnClick();
    // Takes the next level and plays the animation.
    void LevelUp();

    // The price of the level after `storedLevel` in `prices` (the last entry past the list).
    static int32_t PriceFor(const std::vector<int32_t>& prices, int32_t storedLevel);
    // The offer rule: a video when short of coins, and at every third level.
    static bool OffersVideo(int32_t coins, int32_t price, int32_t storedLevel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCoinEvent(GameEvent, engine::Component*, const EventParam&);

  private:
    static void TakeLevel(const std::string& id);
};

}  // namespace game
