/*
 * Copies the selected skin's figure onto the ant's own renderer on waking. Nothing else of the
 * skin is taken, and the template itself is never instantiated.
 */
#include "game/progression/ant_outfit.h"

#include "engine/core/game_object.h"
#include "engine/graphics/figure_renderer.h"
#include "game/progression/outfit_item.h"

namespace game {

void AntOutfit::Awake() {
    auto* own = GetComponent<engine::FigureRenderer>();
    OutfitItem* skins = OutfitItem::Instance();
    if (!own || !skins) return;
    engine::GameObject* skin = skins->GetTemplate(skins->Current());
    if (!skin) return;
    if (auto* worn = skin->GetComponentInChildren<engine::FigureRenderer>(true);
        worn && worn->figure)
        own->figure = worn->figure;
}

}  // namespace game
