/*
 * Runs one visit to the chest room: OnEnable resets the counters and picks the best prize, then
 * chests are opened by key or by rewarded video until Close. Both ways meet in Pay, which decides
 * the prize, shows it and credits it. openCount drives the flow: it selects which opening gets the
 * best prize and which buttons show, so it rises only after Pay. Video answers arrive later, so
 * they recheck the room's state before acting.
 */
#include "game/progression/chest_room.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/math/saturating.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "game/core/achievement_earned.h"
#include "game/core/game_const.h"
#include "game/core/key_holding.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"
#include "game/progression/outfit_item.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"
#include "game/services/brisko_utils.h"

namespace game {

// Static and kept per run, so the visit count and the last visit's record do not depend on a room
// object staying alive.
engine::RunLocal<int> ChestRoom::visits{0};
engine::RunLocal<ChestRoom::Visit> ChestRoom::lastVisit{};

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) w->gameObject().SetActive(shown);
}

template <class T>
bool Shown(const engine::Ref<T>& widget) {
    // Reads the object's own active flag, not its parents', and an empty reference counts as
    // hidden.
    const T* w = widget.Get();
    return w && w->gameObject().activeSelf();
}

// A uniform whole number in [min, max], both ends included.
int32_t Draw(int32_t min, int32_t max) {
    // Range excludes its upper end, hence the + 1: Draw(1, 2) gives 1 or 2.
    return engine::World::Current().random().Range(min, max + 1);
}

}  // namespace

void ChestRoom::Awake() {
    chests.clear();
    if (engine::Transform* wrapper = chestWraper.Get())
        for (ChestItemView* chest : wrapper->gameObject().GetComponentsInChildren<ChestItemView>())
            chests.emplace_back(chest);
}

void ChestRoom::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &ChestRoom::OnCoinChange));
    ShowCoins();
    KeyHolding = false;
    Profile* profile = Profile::Instance();
    // Sets the amount rather than adding, so each visit starts with exactly one key whatever was
    // left before.
    if (profile) profile->SetKeyAmount(1);
    openCount = 0;
    // Compared with openCount before it rises, so 1 means the second opening and 2 the third. The
    // first opening, the one the starting key pays for, never holds the best prize.
    bestPrizeIndex = Draw(1, 2);
    closing_ = false;

    OutfitItem* skins = OutfitItem::Instance();
    rewardSkin = skins ? skins->RandomItem("") : "";
    engine::GameObject* skinTemplate = skins ? skins->GetTemplate(rewardSkin) : nullptr;
    auto* animated = skinTemplate
                         ? skinTemplate->GetComponentInChildren<engine::AnimationPlayer>(true)
                         : nullptr;
    engine::GameObject* holder = previewWraper.Get();
    // A skin prize needs a name, an animated model and a holder to show it in. If one is missing,
    // the best prize falls back to coins.
    if (!rewardSkin.empty() && animated && holder) {
        engine::GameObject& clone =
            world().Instantiate(animated->gameObject(), &holder->transform());
        itemPreview = &clone;
        // Runs after the clone is attached, so that the clone gets the UI layer as well.
        Brisko::Utils::SetLayerRecursively(holder, GameConst::Data().UILayer);
        clone.transform().localPosition = engine::Vector3(0);
        clone.transform().localRotation = engine::Quaternion(1, 0, 0, 0);
        bestPrize = ChestItemData(SKIN_PRIZE_GEM, rewardSkin, &clone);
        SetShown(gemsModel, false);
    } else {
        // 500 to 1000 coins in steps of 100, above the 250 an ordinary chest can give.
        bestPrize = ChestItemData(100 * Draw(5, 10), std::nullopt, {});
        SetShown(gemsModel, true);
    }
    // Both read the key amount and openCount, so they come after the resets above.
    ColorKey();
    RefreshButton();
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent("enter_chest_room");

    ++visits.Get();
    lastVisit = Visit{};
    lastVisit->bestPrizeIndex = bestPrizeIndex;
    lastVisit->bestPrize = bestPrize;
}

void ChestRoom::OnDisable() {
    // Pairs with the AddListener in OnEnable, so a disabled room no longer receives coin changes.
    RemoveListenerIfBus(GameEvent::OnCoinChange, OnEvent(this, &ChestRoom::OnCoinChange));
}

void ChestRoom::OnCoinChange(GameEvent, engine::Component*, const EventParam&) {
    ShowCoins();
}

void ChestRoom::ShowCoins() {
    engine::Text* text = gemText.Get();
    Profile* profile = Profile::Instance();
    if (text && profile) text->text = Profile::ShownAmount(profile->Coins());
}

// Also refuses a null chest, which is what a reference yields when its chest has gone during a
// video.
bool ChestRoom::CanOpen(const ChestItemView* chest) const {
    // The chest's tap goes with the closed chest, but a script, a quick double tap or a
    // video answered late can still ask again: a chest pays once.
    return chest && !chest->opened() && !closing_;
}

ChestRoom::ChestItemData ChestRoom::DecidePrize(bool& isSpecial) {
    isSpecial = openCount == bestPrizeIndex;
    // 50 to 250 coins in steps of 50.
    if (!isSpecial) return ChestItemData(50 * Draw(1, 5), std::nullopt, {});
    if (itemPreview) PlaySurprise();
    return bestPrize;
}

void ChestRoom::PlaySurprise() {
    engine::GameObject* pop = surprise.Get();
    if (!pop) return;
    pop->SetActive(true);
    engine::Transform& t = pop->transform();
    t.localScale = engine::Vector3(0);
    engine::Tweens::Scale(t, engine::Vector3(1), 0.3f);
    // The delay counts from now, not from the end of the growth: full size at 0.3 s, shrinking
    // from 3 s, gone at 3.3 s.
    engine::Tweens::Scale(t, engine::Vector3(0), 0.3f).SetDelay(3);
    SoundManager::Play(SFXConst::CHEST_SURPRISE());
}

void ChestRoom::Pay(ChestItemView& chest) {
    bool isSpecial = false;
    // Decided at opening time, so the order of openings matters and not which chest is tapped. The
    // caller must not have raised openCount yet.
    const ChestItemData prize = DecidePrize(isSpecial);
    chest.SetData(prize, isSpecial);
    chest.Open();
    SoundManager::Play(SFXConst::CHEST_OPEN());
    PostAchievement(this, MissionIds::OPEN_CHESTS);
    ClaimData(prize);
    lastVisit->prizes.push_back(prize);
    lastVisit->bestPrizeIndex = bestPrizeIndex;
}

void ChestRoom::OpenChest(ChestItemView* chest) {
    if (!CanOpen(chest)) return;
    Profile* profile = Profile::Instance();
    if (!profile) return;
    if (profile->KeyAmount() <= 0) {
        Brisko::Utils::Toast(NEED_MORE_KEY);
        return;
    }
    // The key is taken only after every refusal has been passed, so a repeated tap on an open
    // chest costs nothing.
    profile->SetKeyAmount(profile->KeyAmount() - 1);
    ColorKey();
    Pay(*chest);
    openCount++;
    RefreshButton();
}

void ChestRoom::OpenChestByRV(ChestItemView* chest) {
    if (!CanOpen(chest)) return;
    Ads* ads = Ads::Instance();
    if (!ads) return;
    // The answer may come after the room or chest is destroyed, so the callback holds references
    // and resolves them then instead of keeping raw pointers.
    engine::Ref<ChestRoom> self(this);
    engine::Ref<ChestItemView> target(chest);
    ads->ShowRewardedAd(
        [self, target](bool granted) {
            ChestRoom* room = self.Get();
            if (granted && room) room->OpenChestFromUI(target.Get());
        },
        "open_chest");
}

// Spends no key, but counts as an opening, so a video can also reach the best prize. CanOpen is
// asked again because the chest may have been opened or the room closed while the video ran.
void ChestRoom::OpenChestFromUI(ChestItemView* chest) {
    if (!CanOpen(chest)) return;
    Pay(*chest);
    openCount++;
    SetShown(closeButton, true);
    chest->Child(4).SetActive(false);
    for (const engine::Ref<ChestItemView>& ref : chests)
        if (ChestItemView* c = ref.Get()) c->Child(5).SetActive(false);
}

void ChestRoom::GetMoreKey() {
    if (closing_) return;
    Ads* ads = Ads::Instance();
    if (!ads) return;
    engine::Ref<ChestRoom> self(this);
    ads->ShowRewardedAd(
        [self](bool granted) {
            ChestRoom* room = self.Get();
            Profile* profile = Profile::Instance();
            // A video finished after Close grants no key, since closing_ is tested again here.
            if (!granted || !room || room->closing_ || !profile) return;
            // Saturates, so a key amount at the integer limit stays there instead of wrapping to a
            // negative one.
            profile->SetKeyAmount(engine::SaturatingAdd(profile->KeyAmount(), 1));
            room->ColorKey();
            room->RefreshButton();
        },
        "more_key");
}

void ChestRoom::ColorKey() {
    engine::UiImage* icon = key.Get();
    Profile* profile = Profile::Instance();
    if (!icon || !profile) return;
    icon->color =
        profile->KeyAmount() <= 0 ? engine::Color{0, 0, 0, 0.2f} : engine::Color{1, 1, 1, 1};
}

// The buttons are set before the guide text, which depends on them. On entry, with one key and no
// openings, only the guide shows. After that key is spent, both buttons show and the guide hides.
// From the third opening on, no further key is offered.
void ChestRoom::RefreshButton() {
    Profile* profile = Profile::Instance();
    const int32_t keys = profile ? profile->KeyAmount() : 0;
    SetShown(getMoreKeyButton, keys <= 0 && openCount < 3);
    SetShown(closeButton, openCount > 0);
    if (Shown(closeButton))
        SetShown(guideText, false);
    else
        SetShown(guideText, !Shown(getMoreKeyButton));
}

void ChestRoom::ClaimData(const ChestItemData& prize) {
    if (prize.IsSkin()) {
        if (OutfitItem* skins = OutfitItem::Instance()) skins->Unlock(*prize.itemId, false);
        // Returns before the coin payment, so the placeholder gem amount of a skin prize is never
        // credited.
        return;
    }
    if (Profile* profile = Profile::Instance())
        profile->SetCoins(engine::SaturatingAdd(profile->Coins(), prize.gem));
}

void ChestRoom::Close() {
    if (closing_) return;
    // Set before the scene calls, so further taps and late video answers are refused while the
    // scenes change.
    closing_ = true;
    SceneMaster* director = SceneMaster::Instance();
    if (!director) return;
    director->ShowLoading(3, false);
    director->CloseScene(SceneID::RewardSkin);
    director->ReloadScene(SceneID::Gameplay);
    director->CloseScene(SceneID::ChestRoom);
}

}  // namespace game
