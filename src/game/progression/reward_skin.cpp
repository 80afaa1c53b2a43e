/*
 * Puts a live model of the skin on offer into the scene and unlocks that skin on claim. The name
 * is taken once on enable and kept, because the catalogue's progress is restarted before the
 * player answers.
 */
#include "game/progression/reward_skin.h"

#include <cctype>

#include "engine/core/world.h"
#include "game/core/scene_master.h"
#include "game/progression/outfit_item.h"
#include "game/services/brisko_utils.h"

namespace game {
namespace {

std::string Capitals(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void RewardSkin::OnEnable() {
    OutfitItem* skins = OutfitItem::Instance();
    if (!skins) return;
    skinInProgress = skins->GetItemInProgress();
    if (engine::Text* label = itemName.Get()) label->text = Capitals(skinInProgress);
    engine::Transform* holder = skinWraper.Get();
    // An empty name skips the template lookup; without a model or a holder the scene still works,
    // just with nothing to look at.
    if (engine::GameObject* model =
            skinInProgress.empty() ? nullptr : skins->GetTemplate(skinInProgress);
        model && holder) {
        engine::GameObject& clone = world().Instantiate(*model, holder);
        // The model is seen by whatever camera sees its holder.
        Brisko::Utils::SetLayerRecursively(&clone, holder->gameObject().layer);
    }
    // Runs on opening rather than on claim, so skipping uses up the progress as well.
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
