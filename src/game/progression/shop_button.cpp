/*
 * Opens the shop behind a loading shield and shows or hides the badge by asking the catalogue for
 * new skins. Enabling subscribes to skin changes and then refreshes once, which picks up changes
 * made while the button was disabled; disabling removes that same listener.
 */
#include "game/progression/shop_button.h"

#include "engine/core/game_object.h"
#include "game/core/scene_master.h"
#include "game/progression/outfit_item.h"

namespace game {

void ShopButton::OpenShop() {
    SceneMaster* director = SceneMaster::Instance();
    if (!director) return;
    director->ShowLoading(1.5f, true);
    director->OpenScene(SceneID::Shop);
}

void ShopButton::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnInteractiveSkin, OnEvent(this, &ShopButton::OnSkinChange));
    UpdateNotice();
}

void ShopButton::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnInteractiveSkin, OnEvent(this, &ShopButton::OnSkinChange));
}

void ShopButton::OnSkinChange(GameEvent, engine::Component*, const EventParam&) {
    UpdateNotice();
}

void ShopButton::UpdateNotice() {
    engine::Component* notice = noticeAnimation.Get();
    if (!notice) return;
    OutfitItem* skins = OutfitItem::Instance();
    // Without a catalogue the badge is hidden rather than left in its last state.
    notice->gameObject().SetActive(skins && skins->HasNew());
}

bool ShopButton::NoticeShown() const {
    engine::Component* notice = noticeAnimation.Get();
    return notice && notice->gameObject().activeSelf();
}

}  // namespace game
