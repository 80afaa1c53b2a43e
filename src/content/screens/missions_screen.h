#pragma once
// The daily missions: the missions button on the level screen's warm-up, and the
// "Missions" canvas (sort order 30, over the win panel and the top bar) of the level
// scene, which holds the missions manager (game::Achievement), its notice and its menu.
//
//   Missions button  a round lilac button with a clipboard at the foot's left, under the
//                    arena and above the settings gear (from level 4 on, with the
//                    upgrades); a red "!" badge pulses
//                    on it while a completed mission waits to be claimed
//   Notice           a card that slides down from the top for 2.4 s when a mission is
//                    completed: the mission's icon, "MISSION COMPLETE!", its name and what
//                    it asked; it lets every press through. Notices come one at a time
//   Menu             over everything, dimming the level and taking every press (the level
//                    neither starts nor draws under it): a card titled "DAILY MISSIONS"
//                    with the gems counter and the close cross, and one row per mission of
//                    the day: icon, name, description, a progress bar with "12/50", and
//                    CLAIM (+50 gems; pressable once completed; the gems burst from it to
//                    the card's counter) or, once claimed, a green tick "DONE"
//
// The catalogue is the data asset "AchievementData" (assets/AchievementData.json), read
// once per run; the icons are assets/MissionIcons/<id>.png.
//
// Report section "missions": the day of the last draw, today's missions (id, require,
// current, completed, claimed) and the ids of the notices shown in the run.

#include "engine/core/world.h"

namespace content {

// The missions' controls, as input scripts tap them. A row's CLAIM is there while its
// mission is not claimed, and takes taps once the mission is completed.
struct MissionsTaps {
    static constexpr const char* OPEN = "LevelCanvas/Warmup/MissionButton";
    static constexpr const char* CLOSE = "Missions/Menu/Card/Close";
    static constexpr const char* CLAIM_1 = "Missions/Menu/Card/List/Mission 1/Claim";
    static constexpr const char* CLAIM_2 = "Missions/Menu/Card/List/Mission 2/Claim";
    static constexpr const char* CLAIM_3 = "Missions/Menu/Card/List/Mission 3/Claim";
};

// Registers the tap paths and the report section, and reads the catalogue.
void RegisterMissions(engine::World& world);

// Builds the missions button into the warm-up group and returns it ("MissionButton").
engine::GameObject& BuildMissionButton(engine::GameObject& warmup);
// Builds the "Missions" canvas into the level scene being built.
void BuildMissions(engine::World& world);

}  // namespace content
