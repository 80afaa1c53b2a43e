/*
 * Keeps each upgrade's level as an integer preference under a fixed prefix plus its id, and passes
 * the stored levels to play when the panel wakes. Reads are clamped to zero or more, while writes
 * go in as given. SetUpgradeLevel does not itself call UpgradeEffects::Apply, so storing and
 * applying are separate steps.
 */
#include "game/progression/upgrade_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/progression/upgrade_effects.h"

namespace game {

namespace {
std::string KeyOf(const std::string& id) {
    return std::string(UpgradePanel::UPGRADE_LEVEL_KEY) + id;
}
}  // namespace

int32_t UpgradePanel::GetUpdradeLevel(const std::string& id) {
    return std::max<int32_t>(engine::Prefs().GetInt(KeyOf(id), 0), 0);
}

void UpgradePanel::SetUpgradeLevel(const std::string& id, int32_t level) {
    if (engine::Status s = engine::Prefs().SetInt(KeyOf(id), level); !s)
        engine::Log::Warning("Upgrade '" + id + "' level " + std::to_string(level) +
                             " not in the store yet: " + s.message());
}

void UpgradePanel::OnMorePowerClicked(UpgradeButton*) {}
void UpgradePanel::OnMoreSpeedClicked(UpgradeButton*) {}
void UpgradePanel::OnMoreStarClicked(UpgradeButton*) {}

void UpgradePanel::Awake() {
    UpgradeEffects::Apply();
}

}  // namespace game
