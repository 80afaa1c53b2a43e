#pragma once
// ChestRoom: the root controller of the bonus scene "ChestRoom", opened over the level.
// Every visit starts with exactly one key; a rewarded video buys one more. Each opening
// (a key, or a video on that chest) pays a prize decided at that moment, whatever chest
// was tapped: a few coins (50..250), except at the opening where openCount equals
// bestPrizeIndex (the second or third), which pays the visit's best prize, drawn and
// shown at entry: a random skin of the skin catalogue (owned ones included; granted
// without being selected) or, when the skin has no animated model, 500..1000 coins.
//
// Entering (OnEnable), in order: the coin text follows OnCoinChange; Key::Holding is
// cleared; the profile's keys become 1; openCount 0 and bestPrizeIndex 1 or 2; the best
// prize is drawn (a skin's animated part is cloned under previewWraper, on
// GameConst::UILayer; else gemsModel shows); the buttons are refreshed; the analytics
// event "enter_chest_room".
//
// Buttons (RefreshButton): the key-for-video button shows exactly when no key is left and
// fewer than three chests are open; the close button from the first opening on; the hint
// while neither shows. Video openings show the close button but do not refresh the rest.
//
// Taps are wired by the recipe: each chest's tap to OpenChest(chest), its video button to
// OpenChestByRV(chest); GetMoreKey and Close. A chest already open is never opened again
// (a second tap, or a video that ends after the chest was opened with a key), and once
// Close has been asked for the room neither opens chests nor closes a second time.
// Video answers may arrive after the room has gone: they then do nothing.
//
// Random draws come from the game's seeded source (the World's random()).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/event_manager.h"
#include "game/core/scene.h"
#include "game/progression/chest_item_view.h"

namespace game {

class ChestRoom : public Scene {
  public:
    using ChestItemData = ChestItemView::ChestItemData;

    static constexpr int32_t SKIN_PRIZE_GEM = 10;
    static constexpr const char* NEED_MORE_KEY = "Need more key";

    engine::Ref<engine::Transform> chestWraper;     // parent of the chests
    engine::Ref<engine::GameObject> previewWraper;  // holder of the best prize's skin model
    engine::Ref<engine::GameObject> gemsModel;      // the best prize's coins, when coins
    engine::Ref<engine::UiImage> key;               // the key icon
    engine::Ref<engine::Button> getMoreKeyButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> gemText;            // the player's coins
    engine::Ref<engine::GameObject> guideText;    // hint while neither button shows
    engine::Ref<engine::GameObject> surprise;     // pops up when the best prize is a skin
    engine::Ref<engine::GameObject> itemPreview;  // clone of the reward skin's model
    std::string rewardSkin;
    ChestItemData bestPrize;
    std::vector<engine::Ref<ChestItemView>> chests;  // found at creation
    int32_t openCount = 0;
    int32_t bestPrizeIndex = 2;

    void OpenChest(ChestItemView* chest);
    void OpenChestByRV(ChestItemView* chest);
    void OpenChestFromUI(ChestItemView* chest);
    void GetMoreKey();
    void Close();
    void RefreshButton();

    // What the visits of this run did, for the run report: the latest visit in full.
    struct Visit {
        int32_t bestPrizeIndex = 0;
        ChestItemData bestPrize;
        std::vector<ChestItemData> prizes;  // in the order they were paid
    };
    static engine::RunLocal<int> visits;
    static engine::RunLocal<Visit> lastVisit;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCoinChange(GameEvent, engine::Component*, const EventParam&);

  private:
    ChestItemData DecidePrize(bool& isSpecial);
    void Pay(ChestItemView& chest);
    void ClaimData(const ChestItemData& prize);
    void ColorKey();
    void PlaySurprise();
    void ShowCoins();
    bool CanOpen(const ChestItemView* chest) const;
    bool closing_ = false;
};

}  // namespace game
