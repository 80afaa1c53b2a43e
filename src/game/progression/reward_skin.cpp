#include "game/progression/reward_skin.h"

#include "engine/core/world.h"
#include "game/core/scene_master.h"
#include "game/progression/outfit_item.h"

namespace game {

void RewardSkin::OnEnable() {
    OutfitItem* skins = OutfitItem::Instance();
    if (!skins) return;
    skinInProgress = skins->GetItemInProgress();
    engine::Transform* holder = skinWraper.Get();
    if (engine::GameObject* model = skinInProgress.empty() ? nullptr
                                                           : skins->GetTemplate(skinInProgress);
        model && holder) {
        engine::GameObject& clone = world().Instantiate(*model, holder);
        // The model is seen by whatever camera sees its holder.
        const int layer = holder->gameObject().layer;
        std::vector<engine::Transform*> stack{&clone.transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().layer = layer;
            for (engine::Transform* child : t->children()) stack.push_back(child);
        }
    }
    skins->CreateNewProgress();
}

void RewardSkin::OnClaimClick() {
    OutfitItem* skins = OutfitItem::Instance();
    // A full catalogue offers the empty name, which is never granted.
    if (skins && !skinInProgress.empty()) skins->Unlock(skinInProgress, true);
    Close();
}

void RewardSkin::OnSkipClick() {
    Close();
}

void RewardSkin::Close() {
    if (SceneMaster* director = SceneMaster::Instance()) director->CloseScene(SceneID::RewardSkin);
}

}  // namespace game
