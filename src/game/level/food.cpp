/*
 * Tracks handed-out pieces by copying each reference into a second list, and lets a touching ant
 * start the taking itself.
 */
#include "game/level/food.h"

#include <algorithm>

#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "game/level/ant.h"
#include "game/level/gameplay.h"

namespace game {

engine::GameObject* Food::Cut() {
    for (const auto& piece : pieces) {
        const bool out =
            std::find(brokenPieces.begin(), brokenPieces.end(), piece) != brokenPieces.end();
        if (out) continue;
        brokenPieces.push_back(piece);
        return piece.Get();
    }
    // Reached once the search finds nothing free; a pile without pieces therefore hides on its
    // first call.
    gameObject().SetActive(false);
    return nullptr;
}

void Food::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Ant")) return;
    if (Ant* ant = other.GetComponent<Ant>()) ant->Eat(*this);
}

}  // namespace game
