#pragma once
// ShopItemView: one cell of the skin shop. Shows the skin's preview image and its marks
// (owned, locked, selected, new) and selects the skin when tapped.
//
//   Init(id)      takes the skin name, its preview image (none when the catalogue has
//                 none), refreshes the marks
//   Refresh()     owned / locked / selected / new marks from the skin catalogue
//   OnClick()     a tap: an owned skin becomes the selected one, then OnSelect(Id);
//                 a locked skin does nothing
//   Unlock()      acquires and selects the skin, then OnSelect(Id)
//
// While enabled the cell keeps its new mark in line with every OnInteractiveSkin. The
// vip and video-lock marks keep the state the recipe gives them.

#include <functional>
#include <string>

#include "engine/ui/ui_image.h"
#include "game/core/event_manager.h"

namespace game {

class ShopItemView : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ownedObject;
    engine::Ref<engine::GameObject> lockedObject;
    engine::Ref<engine::GameObject> selectedObject;
    engine::Ref<engine::GameObject> vipObject;
    engine::Ref<engine::GameObject> rvLockObject;
    engine::Ref<engine::GameObject> newObject;
    engine::Ref<engine::UiImage> icon;
    // Called with Id after the cell selected or acquired its skin; may be unset. Set by
    // the shop at run time (not copied meaningfully by Instantiate).
    std::function<void(const std::string&)> OnSelect;

    const std::string& Id() const { return id_; }

    void Init(const std::string& _id);
    void Refresh();
    bool IsSelected() const;
    void OnClick();
    void Unlock();

    void OnEnable() override;
    void OnDisable() override;
    void OnSkinChange(GameEvent, engine::Component*, const EventParam&);

  private:
    void UpdateNewMarker();
    std::string id_;
};

}  // namespace game
