/*
 * Runs the shop: it pairs cells with cloned skin models, sells a random skin, and snaps the page
 * list. The first enable builds everything; after that a cell's OnSelect leads to OnItemSelected,
 * which updates the marks and the preview, while coin events lead to RefreshUI. Update moves the
 * list each frame towards either the nearest page or the page stored in glideTo_ by the arrows.
 * The pager methods share pageCount and interval, so InitScroll has to run before them.
 */
#include "game/progression/shop_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/graphics/figure_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_const.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/progression/outfit_item.h"
#include "game/services/ads.h"
#include "game/services/brisko_utils.h"

namespace game {
namespace {

// The whole number nearest to v, a half going to the even neighbour.
float RoundHalfEven(float v) {
    return std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
}

}  // namespace

void ShopScene::OnEnable() {
    if (!built_) Build();
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &ShopScene::OnCoinChange));
}

void ShopScene::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnCoinChange, OnEvent(this, &ShopScene::OnCoinChange));
}

void ShopScene::Build() {
    // Build must run only once: it appends to playerSkins and clones models under the holder, so a
    // second run would duplicate both.
    built_ = true;
    itemViews.clear();
    for (ShopItemView* cell : gameObject().GetComponentsInChildren<ShopItemView>())
        itemViews.emplace_back(cell);

    OutfitItem* skins = OutfitItem::Instance();
    if (skins && skins->Define())
        playerSkins.insert(playerSkins.end(), skins->Define()->list.begin(),
                           skins->Define()->list.end());

    engine::Transform* holder = previewTransform.Get();
    const std::size_t cells = itemViews.size();
    for (std::size_t i = 0; i < std::min(playerSkins.size(), cells) && holder && skins; ++i) {
        const std::string& name = playerSkins[i];
        engine::GameObject* skin = skins->GetTemplate(name);
        if (!skin) continue;
        auto* part = skin->GetComponentInChildren<engine::FigureRenderer>(true);
        if (!part) continue;
        engine::GameObject& model = world().Instantiate(part->gameObject(), holder);
        model.SetName(name);
        // Hidden until selected, so a selection without a model shows none.
        model.SetActive(false);
        previewModels[name] = &model;
    }
    if (holder)
        Brisko::Utils::SetLayerRecursively(&holder->gameObject(), GameConst::Data().UILayer);

    // Cells are paired with the holder's children, not with playerSkins. If the holder starts
    // empty and the skins are A, B, C with no model for B, cells 0 and 1 take A and C, and cell 2
    // is not initialised.
    const std::size_t named = holder ? static_cast<std::size_t>(holder->childCount()) : 0;
    OutfitItem* current = OutfitItem::Instance();
    for (std::size_t i = 0; i < std::min(cells, named); ++i) {
        ShopItemView* cell = itemViews[i].Get();
        if (!cell) continue;
        cell->Init(holder->GetChild(static_cast<int>(i))->gameObject().name());
        // The callback holds a Ref instead of a bare this, so a call after the scene has gone
        // finds null and does nothing.
        engine::Ref<ShopScene> self(this);
        cell->OnSelect = [self](const std::string& id) {
            if (ShopScene* shop = self.Get()) shop->OnItemSelected(id);
        };
        if (current && cell->Id() == current->Current()) ShowPreview(cell->Id());
    }

    if (engine::Text* price = priceText.Get()) price->text = std::to_string(UNLOCK_RANDOM_PRICE);
    // The pager first: the jump to the selected cell's page needs the page count.
    InitScroll();
    RefreshUI();
}

void ShopScene::ShowPreview(const std::string& id) {
    // All models are switched off first, so at most one is visible whatever was shown before.
    for (auto& [name, model] : previewModels)
        if (engine::GameObject* go = model.Get()) go->SetActive(false);
    auto it = previewModels.find(id);
    if (it != previewModels.end())
        if (engine::GameObject* go = it->second.Get()) go->SetActive(true);
}

void ShopScene::OnItemSelected(const std::string& id) {
    OutfitItem* skins = OutfitItem::Instance();
    for (auto& ref : itemViews) {
        ShopItemView* cell = ref.Get();
        if (!cell) continue;
        // Every cell is refreshed, not just the tapped one, because the previously selected cell
        // has to lose its mark.
        cell->Refresh();
        if (skins && skins->Current() == cell->Id()) ShowPreview(id);
    }
}

void ShopScene::RefreshUI() {
    Profile* profile = Profile::Instance();
    if (engine::Button* button = unlockButton.Get())
        button->interactable = profile && profile->Coins() > UNLOCK_RANDOM_PRICE - 1;

    engine::ScrollRect* view = scroll.Get();
    engine::RectTransform* content = view ? view->content.Get() : nullptr;
    if (!content) return;
    for (auto& ref : itemViews) {
        ShopItemView* cell = ref.Get();
        if (!cell || !cell->IsSelected()) continue;
        // Layout is brought up to date first, so a cell placed this frame counts.
        auto* rect = cell->GetComponent<engine::RectTransform>();
        if (rect) rect->SyncChain();
        const float width = content->rect().width;
        // A zero width would be a division by zero below, and with fewer than two pages there is
        // nowhere to jump.
        if (width <= 0 || pageCount < 2) return;
        const engine::Vector2 local =
            content->ScreenToLocal(engine::Vector2(cell->transform().position()));
        // Subtracting the rect's left edge makes the distance independent of the pivot. With width
        // 3000, left edge -1500 and local x 200 it is 1700; over 3 pages that gives 1.7, so page 1
        // and a scroll position of 0.5.
        const float fromLeft = local.x - content->rect().x;
        // The page that holds the cell. (With two pages this is the half of the content
        // the cell lies in.)
        const int page = std::clamp(static_cast<int>(std::floor(fromLeft / width * pageCount)), 0,
                                    pageCount - 1);
        view->SetHorizontalNormalizedPosition(static_cast<float>(page) * interval);
        return;
    }
}

void ShopScene::InitScroll() {
    engine::ScrollRect* view = scroll.Get();
    engine::RectTransform* content = view ? view->content.Get() : nullptr;
    pageCount = content ? content->transform().childCount() : 1;
    // The scroll distance between neighbouring pages, where the whole range is 0 to 1: four pages
    // lie at 0, 1/3, 2/3 and 1. Update divides by this, which is why it returns early when there
    // are fewer than two pages.
    interval = pageCount > 1 ? 1.0f / static_cast<float>(pageCount - 1) : 0.0f;
}

int ShopScene::CurrentPage() const {
    const engine::ScrollRect* view = scroll.Get();
    if (!view || pageCount < 2) return 0;
    return static_cast<int>(
        RoundHalfEven(view->horizontalNormalizedPosition() * static_cast<float>(pageCount - 1)));
}

void ShopScene::Update() {
    engine::ScrollRect* view = scroll.Get();
    if (!view) return;
    if (pageCount < 2) {
        if (!warnedPages_) engine::Log::Warning("Shop: the pager needs at least two pages");
        warnedPages_ = true;
        return;
    }
    const engine::Input& input = world().input();
    if (input.GetPointerDown()) {
        // A touch cancels a glide asked for by the arrows, and this frame applies no pull, so the
        // player's drag takes over.
        glideTo_ = -1;
        return;
    }
    // A fast coast is left to run out before any pull starts; this also holds back a glide
    // requested by an arrow.
    if (glm::length(view->velocity) > snapVelocity) return;
    // Speed left over at release is dropped so that it does not work against the pull.
    if (input.GetPointerUp()) view->velocity = engine::Vector2(0);

    const float p = view->horizontalNormalizedPosition();
    // An arrow's page takes precedence over the nearest one. Without a glide, p = 0.6 on three
    // pages gives 0.6 / 0.5 = 1.2, rounded to page 1, so the target is 0.5.
    const float target = glideTo_ >= 0 ? static_cast<float>(glideTo_) * interval
                                       : RoundHalfEven(p / interval) * interval;
    // The target is already computed, so ending the glide here does not change this frame's pull;
    // from the next frame the nearest page is the same one.
    if (glideTo_ >= 0 && std::abs(target - p) < 1e-4f) glideTo_ = -1;
    // Capped at 1 so a long frame lands on the target instead of overshooting: with snapForce 50,
    // frames of 0.02 s or more arrive in one step.
    const float t = std::clamp(snapForce * world().time().deltaTime, 0.0f, 1.0f);
    const float position = p + (target - p) * t;
    view->SetHorizontalNormalizedPosition(position);

    const int page = static_cast<int>(RoundHalfEven(position * static_cast<float>(pageCount - 1)));
    for (std::size_t k = 0; k < dots.size(); ++k)
        if (engine::GameObject* dot = dots[k].Get()) dot->SetActive(static_cast<int>(k) == page);
    // With four pages the edge is 0.25: the first page, at 0, hides the previous arrow, the last,
    // at 1, hides the next arrow, and the pages at 1/3 and 2/3 show both.
    const float edge = 1.0f / static_cast<float>(pageCount);
    if (engine::GameObject* previous = navs[0].Get()) previous->SetActive(position > edge);
    if (engine::GameObject* next = navs[1].Get()) next->SetActive(position < 1 - edge);
}

void ShopScene::GlideTo(int page) {
    if (pageCount < 2) return;
    glideTo_ = std::clamp(page, 0, pageCount - 1);
}

void ShopScene::PreviousPage() {
    // Counts from the pending glide when there is one, so quick taps add up: two taps on page 3
    // aim for page 1 even if the list has hardly moved. GlideTo clamps the result at the ends.
    GlideTo((glideTo_ >= 0 ? glideTo_ : CurrentPage()) - 1);
}

void ShopScene::NextPage() {
    GlideTo((glideTo_ >= 0 ? glideTo_ : CurrentPage()) + 1);
}

void ShopScene::OnCoinChange(GameEvent, engine::Component*, const EventParam&) {
    RefreshUI();
}

void ShopScene::UnlockRandom() {
    Profile* profile = Profile::Instance();
    OutfitItem* skins = OutfitItem::Instance();
    if (!profile || !skins || profile->Coins() < UNLOCK_RANDOM_PRICE) return;
    const std::string drawn = skins->RandomItem("");
    for (auto& ref : itemViews) {
        ShopItemView* cell = ref.Get();
        if (!cell || cell->Id() != drawn) continue;
        // Coins are taken only once a cell with the drawn skin is found, so a draw that has no
        // cell costs nothing.
        profile->SetCoins(profile->Coins() - UNLOCK_RANDOM_PRICE);
        cell->Unlock();
    }
    // Runs after the unlock has changed the selection, so the list jumps to the new skin's page.
    RefreshUI();
}

void ShopScene::GetCoin() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    engine::Ref<ShopScene> self(this);
    ads->ShowRewardedAd(
        [self](bool granted) {
            ShopScene* shop = self.Get();
            // The profile is looked up when the answer arrives, so the balance used is the one at
            // that moment, not the one when the video started.
            Profile* profile = Profile::Instance();
            if (!granted || !shop || !profile) return;
            const int32_t coins = profile->Coins();
            // The reward is cut to what still fits in an int32_t: a balance 100 below the maximum
            // gains 100 at most. Treating a negative balance as 0 keeps this subtraction itself
            // from overflowing.
            const int32_t room = std::numeric_limits<int32_t>::max() - std::max(coins, 0);
            profile->SetCoins(coins + std::min(shop->rewardCoinAmount, room));
        },
        "coin_in_shop");
}

void ShopScene::Close() {
    SceneMaster* director = SceneMaster::Instance();
    if (!director) return;
    director->ReloadScene(SceneID::Gameplay);
    director->CloseScene(SceneID::Shop);
}

}  // namespace game
