/*
 * Sells upgrade levels for coins or for a rewarded video. Refresh copies the stored level and its
 * price into the button and shows the matching group; OnClick then relies on that state, with the
 * visibility of rvGroup deciding between video and coins. Both routes end in TakeLevel, which
 * works from the upgrade's id alone and so needs no live button.
 */
#include "game/progression/upgrade_button.h"

#include <cassert>
#include <limits>

#include "game/core/achievement_earned.h"
#include "game/core/profile.h"
#include "game/progression/upgrade_effects.h"
#include "game/progression/upgrade_panel.h"
#include "game/services/ads.h"
#include "game/ui/composite_format.h"

namespace game {

int32_t UpgradeButton::PriceFor(const std::vector<int32_t>& prices, int32_t storedLevel) {
    ANTLINE_ASSERT(!prices.empty(), "UpgradeButton: give `prices` at least one entry");
    // Kept besides the assert because back() on an empty vector is undefined.
    if (prices.empty()) return 0;
    if (storedLevel < 0) storedLevel = 0;
    const auto index = static_cast<size_t>(storedLevel);
    // With the default eleven prices, level 0 costs 500, level 10 costs 10000, and so does every
    // level above it.
    return index < prices.size() ? prices[index] : prices.back();
}

bool UpgradeButton::OffersVideo(int32_t coins, int32_t price, int32_t storedLevel) {
    if (coins < price) return true;
    // Levels 3, 6 and 9 offer a video even to a player with enough coins; level 0 is excluded
    // explicitly because 0 % 3 is also 0.
    return storedLevel > 0 && storedLevel % 3 == 0;
}

bool UpgradeButton::VideoOffer() const {
    const engine::GameObject* rv = rvGroup.Get();
    return rv && rv->activeSelf();
}

void UpgradeButton::Awake() {
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.AddListener(*this, &UpgradeButton::OnClick);
}

void UpgradeButton::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &UpgradeButton::OnCoinEvent));
        bus->AddListener(GameEvent::OnPreviewCoin, OnEvent(this, &UpgradeButton::OnCoinEvent));
    }
    Refresh();
}

void UpgradeButton::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnCoinChange, OnEvent(this, &UpgradeButton::OnCoinEvent));
    RemoveListenerIfBus(GameEvent::OnPreviewCoin, OnEvent(this, &UpgradeButton::OnCoinEvent));
}

void UpgradeButton::OnCoinEvent(GameEvent, engine::Component*, const EventParam&) {
    Refresh();
}

void UpgradeButton::Refresh() {
    level = UpgradePanel::GetUpdradeLevel(id);
    price = PriceFor(prices, level);
    if (engine::Text* t = priceText.Get()) t->text = std::to_string(price);
    if (engine::Text* t = levelText.Get()) {
        // The number shown stops at the int32_t maximum, where adding 1 would overflow.
        const int32_t shown = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
        auto text = FormatComposite(levelFormat, shown);
        // A levelFormat that cannot be formatted falls back to the bare number.
        t->text = text ? *text : std::to_string(shown);
    }
    const Profile* profile = Profile::Instance();
    const bool complete = AtMax();
    // A missing profile counts as 0 coins, so any positive price then leads to the video offer.
    const bool video = !complete && OffersVideo(profile ? profile->Coins() : 0, price, level);
    if (engine::GameObject* g = priceGroup.Get()) g->SetActive(!complete && !video);
    if (engine::GameObject* g = rvGroup.Get()) g->SetActive(video);
    if (engine::GameObject* g = maxGroup.Get()) g->SetActive(complete);
    if (engine::Button* b = button.Get()) b->interactable = !complete;
}

void UpgradeButton::OnClick() {
    if (AtMax()) return;
    if (VideoOffer()) {
        Ads* ads = Ads::Instance();
        if (!ads) return;
        engine::Ref<UpgradeButton> self(this);
        // The id is copied because the callback may run after the button is gone, when only the
        // copy can name the upgrade.
        const std::string upgrade = id;
        ads->ShowRewardedAd(
            [self, upgrade](bool granted) {
                if (!granted) return;
                if (UpgradeButton* b = self.Get()) {
                    b->LevelUp();
                    // No coins change hands, so no coin event refreshes the buttons.
                    for (UpgradeButton* other : b->world().FindObjectsOfType<UpgradeButton>())
                        other->Refresh();
                } else {
                    TakeLevel(upgrade);  // watched while the level reloaded: still earned
                }
            },
            "");
        return;
    }
    Profile* profile = Profile::Instance();
    if (!profile || profile->Coins() < price) return;
    // Copied first, since a refresh overwrites price. The level is stored before the coins change,
    // so the refresh set off by the coin event already reads the new level.
    const int32_t cost = price;
    LevelUp();
    profile->SetCoins(profile->Coins() - cost);
}

void UpgradeButton::TakeLevel(const std::string& upgrade) {
    const int32_t stored = UpgradePanel::GetUpdradeLevel(upgrade);
    // At the maximum nothing is stored and no mission progress is posted.
    if (stored == std::numeric_limits<int32_t>::max()) return;
    UpgradePanel::SetUpgradeLevel(upgrade, stored + 1);
    UpgradeEffects::Apply();
    PostAchievement(nullptr, MissionIds::BUY_UPGRADES, 1);
}

void UpgradeButton::LevelUp() {
    TakeLevel(id);
    if (engine::LegacyAnimation* a = UpgradeAnimation.Get()) {
        a->Stop();
        a->Play();
    }
}

}  // namespace game
