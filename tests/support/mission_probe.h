#pragma once
// A component that records every AchievementEarned posted on the bus, for the tests of
// what moves the daily missions on.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/core/achievement_earned.h"
#include "game/core/event_manager.h"

namespace testing_support {

struct MissionProbe : engine::Component {
    std::vector<std::pair<std::string, int32_t>> earned;

    void On(game::GameEvent, engine::Component*, const game::EventParam& p) {
        if (const auto* e = std::any_cast<game::AchievementEarned>(&p))
            earned.emplace_back(e->id, e->amount);
    }
    void OnEnable() override {
        game::EventManager::Instance()->AddListener(game::GameEvent::OnTriggerAchievement,
                                                    game::OnEvent(this, &MissionProbe::On));
    }
    // The amounts posted for `id`, summed.
    int32_t Total(const std::string& id) const {
        int32_t total = 0;
        for (const auto& [what, amount] : earned)
            if (what == id) total += amount;
        return total;
    }

    static MissionProbe& Create() {
        return engine::GameObject::Create("MissionProbe").AddComponent<MissionProbe>();
    }
};

}  // namespace testing_support
