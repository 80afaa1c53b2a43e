#include "game/progression/upgrade_panel.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/statics.h"
#include "game/progression/upgrade_effects.h"

namespace game {

namespace {

// Level-ups the store refused, by id: the highest level each one reached.
std::map<std::string, int32_t>& Pending() {
    static std::map<std::string, int32_t> pending;
    static const bool registered = [] {
        Statics::OnReset([] { pending.clear(); });
        return true;
    }();
    (void)registered;
    return pending;
}

std::string KeyOf(const std::string& id) {
    return std::string(UpgradePanel::UPGRADE_LEVEL_KEY) + id;
}

// Tries every waiting write once more; keeps those the store still refuses.
void RetryPending() {
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        if (engine::Prefs().SetInt(KeyOf(it->first), it->second).ok())
            it = pending.erase(it);
        else
            ++it;
    }
}

}  // namespace

int32_t UpgradePanel::GetUpdradeLevel(const std::string& id) {
    if (!Pending().empty()) RetryPending();
    int32_t level = engine::Prefs().GetInt(KeyOf(id), 0);
    if (auto it = Pending().find(id); it != Pending().end()) level = std::max(level, it->second);
    return std::max<int32_t>(level, 0);
}

bool UpgradePanel::SetUpgradeLevel(const std::string& id, int32_t level) {
    const engine::Status s = engine::Prefs().SetInt(KeyOf(id), level);
    if (s.ok()) {
        Pending().erase(id);
        RetryPending();
        return true;
    }
    engine::Log::Warning("Upgrade '" + id + "' level " + std::to_string(level) +
                         " not saved yet (" + s.message() + "); it is written again later");
    int32_t& kept = Pending()[id];
    kept = std::max(kept, level);
    return false;
}

int UpgradePanel::PendingWrites() {
    return static_cast<int>(Pending().size());
}

void UpgradePanel::OnMorePowerClicked(UpgradeButton*) {}
void UpgradePanel::OnMoreSpeedClicked(UpgradeButton*) {}
void UpgradePanel::OnMoreStarClicked(UpgradeButton*) {}

void UpgradePanel::Awake() {
    UpgradeEffects::Apply();
}

void UpgradePanel::Update() {
    if (!Pending().empty()) RetryPending();
}

}  // namespace game
