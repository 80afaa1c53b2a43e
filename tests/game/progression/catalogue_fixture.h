/*
 * Lets tests rewrite catalogue definitions and have the game read them through its normal asset
 * path. The constructor writes two definitions and installs the store. A test can then change one
 * with SetCatalogue and call RestartWithAssets to start over with it.
 */
#pragma once
// A headless world whose resource store is a temporary folder holding small catalogue
// assets, and a probe that counts OnInteractiveSkin.

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"
#include "game/core/event_manager.h"
#include "support/game_fixture.h"

namespace testing_support {

struct SkinEventProbe : engine::Component {
    int count = 0;
    // Counts every call whatever the event; the registration in OnEnable is what limits it to
    // OnInteractiveSkin.
    void On(game::GameEvent, engine::Component*, const game::EventParam&) { count++; }
    void OnEnable() override {
        game::EventManager::Instance()->AddListener(game::GameEvent::OnInteractiveSkin,
                                                    game::OnEvent(this, &SkinEventProbe::On));
    }
};

class CatalogueFixture : public GameFixture {
  protected:
    CatalogueFixture() : assets("catalogue") {
        SetCatalogue("OutfitItem", "TestSkins", {"a", "b", "c", "d", "e"});
        SetCatalogue("ArenaItem", "TestArenas", {"sand", "grass", "snow"});
        UseAssets();
    }

    // Writes the catalogue asset `name` with the given folder and list.
    void SetCatalogue(const std::string& name, const std::string& folder,
                      const std::vector<std::string>& list) {
        std::string json = "{\"templateFolder\":\"" + folder + "\",\"list\":[";
        // The comma goes before each entry but the first, so {a, b} becomes "a","b". Names are not
        // escaped, so they must hold no quotes or backslashes.
        for (std::size_t i = 0; i < list.size(); ++i) json += (i ? ",\"" : "\"") + list[i] + "\"";
        assets.Write(name + ".json", json + "]}");
    }
    void UseAssets() {
        engine::Application::Get(world()).SetAssets(
            std::make_unique<engine::AssetStore>(assets.Path()));
    }
    void RestartWithAssets(bool orderly = true) {
        // The store is set on the current world's Application, so it must be installed again after
        // the restart, not before.
        Restart(orderly);
        UseAssets();
    }
    SkinEventProbe& Probe() {
        return engine::GameObject::Create("Probe").AddComponent<SkinEventProbe>();
    }

    engine::testing::TempFolder assets;
};

}  // namespace testing_support
