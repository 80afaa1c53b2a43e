#pragma once
// Achievement: the daily missions. Each calendar day (by the day of the month of the
// local date, from the platform's clock) the player gets up to three missions drawn from
// the catalogue, each with a random target; progress arrives as AchievementEarned on
// GameEvent::OnTriggerAchievement; a mission that reaches its target shows a notice,
// lights the missions button's badge and can be claimed in the menu for 50 gems.
//
// The daily draw (in Init, that is at creation, or in HasNew before that): when today's
// day of the month is the stored lastDay, the stored missions stay. Otherwise, with n
// catalogue entries, k = min(3, n - 1) entries are taken in a uniform shuffle (n = 0
// keeps the old missions and day), each a new Mission with require = r x multipleRequire,
// r uniform in [minRequire, maxRequire) (r = minRequire when they are equal), and the
// day is stored. Every change (draw, progress, completion, claim) is saved at once.
//
// The stored record is read member by member (engine::StoredRecord): what reads is kept,
// a text that is not JSON starts a fresh record ("Init Achievement data!" for an absent
// one), and stored numbers are brought back in range (current within 0..require,
// require at least 1).
//
// Notices: one at a time, in completion order. Each frame with no notice showing and one
// queued, the notice's texts and icon are set and its animator gets the trigger "show";
// the animation's event "OnShowComplete" (or a call) ends it, and the next shows on a
// later frame.
//
// Icons are sprites named ICON_FOLDER + mission id (assets/MissionIcons/<id>.png); a
// mission without one shows no icon.
//
// The menu: OpenMenu shows `menu` and fills the MissionItemView rows found among the
// active descendants of this object, in hierarchy order (row i shows mission i; rows
// beyond the missions are hidden).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/storage/stored_record.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/event_manager.h"
#include "game/progression/achievement_data.h"

namespace game {

class MissionItemView;

class Achievement : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static constexpr const char* SAVE_NAME = "ACHIEVEMENT_SAVE_NAME";
    static constexpr const char* ICON_FOLDER = "MissionIcons/";
    static constexpr int DAILY_MISSIONS = 3;

    static engine::RunLocal<Achievement*> Instance;  // the live manager, or none

    AchievementData achievementList;  // the catalogue (set by the recipe)
    AchievementSave data;
    bool Initialized = false;
    bool showing = false;             // a notice is on screen
    std::deque<Mission> noticeQueue;  // completed missions waiting for their notice
    std::vector<engine::Ref<MissionItemView>> missions;  // the rows of the last refresh

    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::Animator> animator;  // the notice's
    engine::Ref<engine::Text> missionName;
    engine::Ref<engine::Text> missionDesc;
    engine::Ref<engine::UiImage> missionIcon;

    void Init();
    // True when a mission is completed and not claimed.
    bool HasNew();
    // Marks the first mission with `id` claimed (if any) and saves.
    void Claim(const std::string& id);
    void OpenMenu();
    void CloseMenu();
    // Ends the notice on screen (the notice animation's last event).
    void OnShowComplete();

    // The ids of the notices shown in this run, in order (for the report).
    static const std::vector<std::string>& NoticesShown();

    // `description` with "{0}" replaced by `require`.
    static std::string Describe(const AchievementEntity& entry, int32_t require);
    // A new mission of `entry` with its random target.
    static Mission NewMission(const AchievementEntity& entry);

    void OnTriggerAchievement(GameEvent, engine::Component*, const EventParam& param);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

  private:
    void InitDaily();
    void OnMissionComplete(const std::string& id);
    void RefreshMenu();
    void SaveData();

    engine::StoredRecord<AchievementSave> stored_{SAVE_NAME};
};

}  // namespace game
