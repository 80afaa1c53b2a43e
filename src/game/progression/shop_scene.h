#pragma once
// ShopScene: the root controller of the "Shop" scene, opened over the level by the shop
// button. It lists the skins of the skin catalogue as cells on horizontally scrolled
// pages, shows the selected skin as a turning 3D model, sells a random skin for
// UNLOCK_RANDOM_PRICE coins and gives rewardCoinAmount coins for a rewarded video.
//
// Building (first enable): the cells are the active ShopItemViews under the controller,
// in hierarchy order. For each of the first min(skins, cells) skins whose template has
// an animated part (the walking figure, an engine::FigureRenderer), that part is cloned under
// previewTransform, named after the skin, hidden, and put on GameConst::UILayer. Cell i
// takes the name of the i-th clone, so skins without a model get no cell; cells beyond
// the last clone stay uninitialised.
//
// Pager: the pages are the children of the scroll view's content; pageCount >= 2 is
// needed (with one page nothing snaps and a warning says so). Every frame, unless the
// pointer went down this frame or the list coasts faster than snapVelocity, the list is
// pulled towards the nearest page (factor snapForce × frame time), the dot of the nearest
// page is shown, and the arrows show while there is a page on their side.
//
// Refreshing (build, every coin change, after a random unlock): the random-skin button
// is interactable exactly when Coins > 499, and the list jumps to the page that holds
// the selected skin's cell.
//
// The arrows, display only in the pager's own rules, also take taps here: a tap glides
// the list to the neighbouring page (the pull of the snap, towards that page until it
// is reached or the player touches the list).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/scene.h"
#include "game/progression/shop_item_view.h"

namespace game {

class ShopScene : public Scene {
  public:
    static constexpr int32_t UNLOCK_RANDOM_PRICE = 500;

    std::vector<engine::Ref<ShopItemView>> itemViews;
    int32_t rewardCoinAmount = 500;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Button> getCoinButton;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Transform> previewTransform;
    std::vector<std::string> playerSkins;
    std::map<std::string, engine::Ref<engine::GameObject>> previewModels;
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<engine::Ref<engine::GameObject>> dots;
    std::array<engine::Ref<engine::GameObject>, 2> navs;  // previous, next
    float interval = 0;
    int32_t pageCount = 1;
    float snapVelocity = 50;
    float snapForce = 50;

    // Buttons.
    void UnlockRandom();
    void GetCoin();
    void Close();
    // The arrows: glide to the page before or after the one in view.
    void PreviousPage();
    void NextPage();

    void ShowPreview(const std::string& id);
    void OnItemSelected(const std::string& id);
    void RefreshUI();
    void InitScroll();
    // The page nearest to the list's position.
    int CurrentPage() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCoinChange(GameEvent, engine::Component*, const EventParam&);

  private:
    void Build();
    void GlideTo(int page);
    bool built_ = false;
    int glideTo_ = -1;  // page the arrows asked for; -1: none (snap to the nearest)
    bool warnedPages_ = false;
};

}  // namespace game
