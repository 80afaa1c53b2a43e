/*
 * Switches one chest between its closed look and its prize. SetData must come before Open, because
 * Open picks the display from the stored prize. Both sort prizes by whether itemPreview is set,
 * and the parts are found by child position.
 */
#include "game/progression/chest_item_view.h"

#include "engine/core/game_object.h"
#include "engine/core/status.h"
#include "engine/ui/text.h"

namespace game {

engine::GameObject& ChestItemView::Child(int index) const {
    // The position is the contract: reordering the children in the recipe would switch the wrong
    // parts without tripping the assert.
    engine::Transform* child = transform().GetChild(index);
    ANTLINE_ASSERT(child != nullptr,
                   "ChestItemView: a chest needs six children (special, chest, gemGroup, "
                   "itemGroup and the two video marks); add the missing ones in its recipe");
    return child->gameObject();
}

engine::GameObject* ChestItemView::gem() const {
    engine::Transform* t = gemGroup().transform().GetChild(0);
    return t ? &t->gameObject() : nullptr;
}

engine::GameObject* ChestItemView::model() const {
    engine::Transform* t = itemGroup().transform().GetChild(0);
    return t ? &t->gameObject() : nullptr;
}

// Closes the look only: opened_ is left alone, so a chest opened before still reports opened().
void ChestItemView::SetData(const ChestItemData& _data, bool isSpecial) {
    data = _data;
    special().SetActive(isSpecial);
    chest().SetActive(true);
    gemGroup().SetActive(false);
    itemGroup().SetActive(false);
    if (!data.itemPreview)
        if (engine::GameObject* g = gem())
            if (auto* text = g->GetComponentInChildren<engine::Text>(true))
                text->text = std::to_string(data.gem);
}

void ChestItemView::Open() {
    opened_ = true;
    chest().SetActive(false);
    Child(4).SetActive(false);
    Child(5).SetActive(false);
    // A chest opened without SetData would show the coin group, since default data has no preview.
    const bool skin = static_cast<bool>(data.itemPreview);
    gemGroup().SetActive(!skin);
    itemGroup().SetActive(skin);
}

}  // namespace game
