#pragma once
// UpgradePanel: the panel of upgrades on the level screen's warm-up, and the one place
// that knows where an upgrade's level is kept: the preference key UPGRADE_LEVEL_KEY
// followed by the upgrade's id, an integer absent (read as 0) until the first level-up.
//
// A level-up whose write the store refuses (a full disk) is not lost: it is kept for the
// run and written again at every later read and write of upgrade levels, and by the
// panel every frame, until the store takes it; meanwhile the levels read include it.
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
    // Stores `level` for upgrade `id`. False when the store refused it for now: the level
    // still counts and is written again later (see the top of this file).
    static bool SetUpgradeLevel(const std::string& id, int32_t level);
    // Level-ups waiting for the store to take them.
    static int PendingWrites();

    // The buttons' own click handlers are theirs (UpgradeButton::OnClick); these stay
    // for scenes that bind the panel instead, and do nothing.
    void OnMorePowerClicked(UpgradeButton* upgradeButton);
    void OnMoreSpeedClicked(UpgradeButton* upgradeButton);
    void OnMoreStarClicked(UpgradeButton* upgradeButton);

    void Awake() override;
    void Update() override;
};

}  // namespace game
