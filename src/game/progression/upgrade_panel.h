#pragma once
// UpgradePanel: the panel of upgrades on the level screen's warm-up, and the one place
// that knows where an upgrade's level is kept: the preference key UPGRADE_LEVEL_KEY
// followed by the upgrade's id, an integer absent (read as 0) until the first level-up.
//
// When the panel comes into being it hands the stored levels to play (UpgradeEffects),
// so the level it sits on already plays with them.

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

class UpgradeButton;

class UpgradePanel : public engine::Component {
  public:
    static constexpr const char* UPGRADE_LEVEL_KEY = "UPGRADE_LEVEL_KEY_";

    // The stored level of upgrade `id`, 0 when absent (never below 0).
    static int32_t GetUpdradeLevel(const std::string& id);
    // Stores `level` for upgrade `id`. (The game's store holds a write it cannot make yet
    // and makes it later; reads see it at once.)
    static void SetUpgradeLevel(const std::string& id, int32_t level);

    // The buttons' own click handlers are theirs (UpgradeButton::OnClick); these stay
    // for scenes that bind the panel instead, and do nothing.
    void OnMorePowerClicked(UpgradeButton* upgradeButton);
    void OnMoreSpeedClicked(UpgradeButton* upgradeButton);
    void OnMoreStarClicked(UpgradeButton* upgradeButton);

    void Awake() override;
};

}  // namespace game
