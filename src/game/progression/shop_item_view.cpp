/*
 * Binds one cell to a skin name and reads its marks from the shared catalogue, keeping no copy of
 * the owned or selected state. Init sets the id that the other methods look up, so it has to come
 * first. Taps and unlocks change the catalogue and then call OnSelect; the cell does not redraw
 * its own owned and selected marks there, so the receiver has to call Refresh.
 */
#include "game/progression/shop_item_view.h"

#include "game/progression/outfit_item.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

void ShopItemView::Init(const std::string& _id) {
    id_ = _id;
    if (engine::UiImage* image = icon.Get()) {
        OutfitItem* skins = OutfitItem::Instance();
        image->sprite = skins ? skins->GetPreview(id_).value_or("") : "";
    }
    Refresh();
    // Refresh returns early without a catalogue; this call still hides the new mark in that case.
    UpdateNewMarker();
}

void ShopItemView::Refresh() {
    OutfitItem* skins = OutfitItem::Instance();
    if (!skins) return;
    const bool owned = skins->Owned(id_);
    Show(ownedObject, owned);
    Show(lockedObject, !owned);
    Show(selectedObject, skins->Current() == id_);
    Show(newObject, skins->IsNew(id_));
}

bool ShopItemView::IsSelected() const {
    OutfitItem* skins = OutfitItem::Instance();
    return skins && skins->Current() == id_;
}

void ShopItemView::OnClick() {
    OutfitItem* skins = OutfitItem::Instance();
    if (!skins || !skins->Owned(id_)) return;
    skins->SetCurrent(id_);
    // Called after the selection is stored, so a receiver that refreshes the cells reads the new
    // current skin.
    if (OnSelect) OnSelect(id_);
}

void ShopItemView::Unlock() {
    OutfitItem* skins = OutfitItem::Instance();
    if (!skins) return;
    skins->Unlock(id_, true);
    skins->SetCurrent(id_);
    if (OnSelect) OnSelect(id_);
}

void ShopItemView::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnInteractiveSkin, OnEvent(this, &ShopItemView::OnSkinChange));
}

void ShopItemView::OnDisable() {
    // Only this cell's own listener goes: the shop button and the other cells keep theirs.
    RemoveListenerIfBus(GameEvent::OnInteractiveSkin, OnEvent(this, &ShopItemView::OnSkinChange));
}

void ShopItemView::OnSkinChange(GameEvent, engine::Component*, const EventParam&) {
    UpdateNewMarker();
}

void ShopItemView::UpdateNewMarker() {
    OutfitItem* skins = OutfitItem::Instance();
    Show(newObject, skins && skins->IsNew(id_));
}

}  // namespace game
