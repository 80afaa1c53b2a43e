#pragma once
// ChestItemView: one chest of the chest room. It shows the closed chest and, once the
// room has opened it, the prize the room decided at that moment (the chest itself holds
// nothing until then). Its object's children, by position:
//
//   0 special    marker of the chest that holds the visit's best prize
//   1 chest      the closed chest, whose tap opens it with a key
//   2 gemGroup   the coin prize; its child 0 (gem) carries the amount's Text
//   3 itemGroup  the skin prize; its child 0 is model
//   4            the chest's video button; the room hides it once a video opened the chest
//   5            the video badge; the room hides it on every chest once any chest was
//                opened by a video
//
// Both video pieces belong to the closed chest, so Open hides them too: an open chest
// offers nothing more to tap (the room also refuses to open a chest twice).
// A chest has fewer than six children only by a recipe's mistake (asserted when used).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ChestItemView : public engine::Component {
  public:
    // A prize, copied by value. A skin prize has both itemId and itemPreview; gem is then
    // 10 and not paid out.
    struct ChestItemData {
        int32_t gem = 0;                              // coins of a coin prize
        std::optional<std::string> itemId;            // the skin's name, absent for coins
        engine::Ref<engine::GameObject> itemPreview;  // the skin's model, absent for coins
        ChestItemData() = default;
        ChestItemData(int32_t gem, std::optional<std::string> itemId,
                      engine::Ref<engine::GameObject> itemPreview)
            : gem(gem), itemId(std::move(itemId)), itemPreview(itemPreview) {}
        bool IsSkin() const { return itemId.has_value() && itemPreview; }
    };

    ChestItemData data;  // the prize last set

    engine::GameObject& special() const { return Child(0); }
    engine::GameObject& chest() const { return Child(1); }
    engine::GameObject& gemGroup() const { return Child(2); }
    engine::GameObject* gem() const;  // gemGroup's child 0, if any
    engine::GameObject& itemGroup() const { return Child(3); }
    engine::GameObject* model() const;  // itemGroup's child 0, if any
    engine::GameObject& Child(int index) const;

    // Stores the prize and shows the closed chest: `special` iff isSpecial, `chest` on,
    // both prize displays off; a coin prize writes its amount into gem's Text.
    void SetData(const ChestItemData& _data, bool isSpecial);
    // Opens: `chest` and the video pieces (children 4, 5) off, then the display of the
    // prize kind on.
    void Open();
    // Open has run since the chest was created.
    bool opened() const { return opened_; }

  private:
    bool opened_ = false;
};

}  // namespace game
