/*
 * Keeps the day's missions in `data` and saves them after each change. Init loads the record,
 * repairs its numbers and lets InitDaily draw new missions when the day differs. Events from the
 * bus then raise the progress; a mission that reaches its target is marked complete and a copy
 * goes into noticeQueue, which Update empties one notice at a time. The menu rows are filled from
 * the same `data`, by index.
 */
#include "game/progression/achievement.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run_local.h"
#include "engine/core/world.h"
#include "engine/math/saturating.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "game/core/achievement_earned.h"
#include "game/progression/mission_item_view.h"
#include "game/ui/composite_format.h"

namespace game {

engine::RunLocal<Achievement*> Achievement::Instance{nullptr};

namespace {

// The notices shown this run, for the report.
const engine::RunLocal<std::vector<std::string>> gShown;

std::vector<std::string>& Shown() {
    return gShown.Get();
}

// What a stored mission may hold, whatever the text said.
void BringInRange(Mission& m) {
    // `require` is fixed first because it is the upper bound of the clamp below, which must not be
    // under 0. A completed mission stored as 3 of 10 becomes 10 of 10.
    m.require = std::max<int32_t>(m.require, 1);
    m.current = std::clamp(m.current, 0, m.require);
    if (m.completed) m.current = m.require;
}

}  // namespace

const std::vector<std::string>& Achievement::NoticesShown() {
    return Shown();
}

std::string Achievement::Describe(const AchievementEntity& entry, int32_t require) {
    if (auto text = FormatComposite(entry.description, require)) return *text;
    // A description that is not a format (stray braces): "{0}" is still the target.
    std::string text = entry.description;
    const std::string number = std::to_string(require);
    size_t at = text.find("{0}");
    while (at != std::string::npos) {
        text.replace(at, 3, number);
        // The search goes on after the inserted number, so each "{0}" is replaced once.
        at = text.find("{0}", at + number.size());
    }
    return text;
}

Mission Achievement::NewMission(const AchievementEntity& entry) {
    Mission m;
    m.achievement = entry;
    const int32_t r = entry.maxRequire > entry.minRequire ? engine::World::Current().random().Range(
                                                                entry.minRequire, entry.maxRequire)
                                                          : entry.minRequire;
    // Multiplied in 64 bits, so a large product is clamped to the int32 maximum and does not
    // overflow. With minRequire 2, maxRequire 5 and multipleRequire 10 the target is 20, 30 or 40;
    // a product of 0 or less becomes 1.
    const int64_t target = static_cast<int64_t>(r) * entry.multipleRequire;
    m.require =
        static_cast<int32_t>(std::clamp<int64_t>(target, 1, std::numeric_limits<int32_t>::max()));
    return m;
}

void Achievement::Awake() {
    Instance = this;
    Init();
}

void Achievement::OnDestroy() {
    // Another manager may have taken over Instance since; its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void Achievement::Init() {
    data = stored_.Load(engine::Prefs());
    if (!stored_.found()) engine::Log::Warning("Init Achievement data!");
    for (Mission& m : data.dailyMissions) BringInRange(m);
    // No day of the month is 0, so this makes InitDaily draw again if the catalogue has entries.
    if (data.lastDay < 0 || data.lastDay > 31) data.lastDay = 0;
    InitDaily();
    Initialized = true;
}

void Achievement::InitDaily() {
    const int today = engine::PlatformServices::Get(world()).clock().Today().day;
    const size_t n = achievementList.achievements.size();
    // An empty catalogue must leave here, as `n - 1` below would wrap round. Saving even without a
    // draw stores the numbers Init has brought into range.
    if (today == data.lastDay || n == 0) {
        SaveData();
        return;
    }
    std::vector<const AchievementEntity*> order;
    for (const AchievementEntity& e : achievementList.achievements) order.push_back(&e);
    // A uniform shuffle (Fisher-Yates) of the whole catalogue; the first k are today's.
    engine::Random& random = engine::World::Current().random();
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.Below(i)]);
    // One entry is always left out: a catalogue of 3 gives 2 missions, and a catalogue of 1 gives
    // none.
    const size_t k = std::min<size_t>(DAILY_MISSIONS, n - 1);
    data.dailyMissions.clear();
    for (size_t i = 0; i < k; ++i) data.dailyMissions.push_back(NewMission(*order[i]));
    data.lastDay = today;
    SaveData();
}

bool Achievement::HasNew() {
    // Lets a caller ask before Awake has run.
    if (!Initialized) Init();
    return std::any_of(data.dailyMissions.begin(), data.dailyMissions.end(),
                       [](const Mission& m) { return m.completed && !m.claimed; });
}

void Achievement::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(GameEvent::OnTriggerAchievement,
                         OnEvent(this, &Achievement::OnTriggerAchievement));
        // The empty id marks a general announcement; a completed mission posts its own id on the
        // same event.
        bus->PostNotification(GameEvent::OnMissionNotice, this, std::string());
    }
}

void Achievement::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnTriggerAchievement,
                        OnEvent(this, &Achievement::OnTriggerAchievement));
}

void Achievement::OnTriggerAchievement(GameEvent, engine::Component*, const EventParam& param) {
    // The pointer form of any_cast gives null for a payload of another type, where the reference
    // form would throw.
    const auto* earned = std::any_cast<AchievementEarned>(&param);
    if (!earned) return;
    if (earned->amount <= 0) return;  // nothing moves a mission back
    EventManager* bus = EventManager::Instance();
    for (size_t i = 0; i < data.dailyMissions.size(); ++i) {
        Mission& m = data.dailyMissions[i];
        if (m.completed || m.achievement.id != earned->id) continue;
        // With 8 of 10 done, an amount of 5 gives 13, which is cut back to 10 below. The
        // saturating sum keeps a huge amount from wrapping to a negative number.
        m.current = engine::SaturatingAdd(m.current, earned->amount);
        if (m.current < m.require) continue;
        m.current = m.require;
        const std::string id = m.achievement.id;  // `m` may move as the list is walked
        // Marks and saves the mission before the notice is posted, so listeners find it already
        // completed.
        OnMissionComplete(id);
        if (bus) bus->PostNotification(GameEvent::OnMissionNotice, this, id);
    }
    SaveData();
}

// Works by id, not by reference, and passes over missions already completed, so a repeated call
// queues no second notice.
void Achievement::OnMissionComplete(const std::string& id) {
    for (Mission& m : data.dailyMissions) {
        if (m.completed || m.achievement.id != id) continue;
        m.completed = true;
        m.current = m.require;
        // The queue holds copies and is not part of the saved `data`.
        noticeQueue.push_back(m);
    }
    SaveData();
}

// Records the claim only, which stops HasNew from counting the mission; no reward is given out
// here.
void Achievement::Claim(const std::string& id) {
    auto it = std::find_if(data.dailyMissions.begin(), data.dailyMissions.end(),
                           [&](const Mission& m) { return m.achievement.id == id; });
    if (it != data.dailyMissions.end()) it->claimed = true;
    SaveData();
}

void Achievement::Update() {
    if (showing || noticeQueue.empty()) return;
    // Copied, because pop_front destroys the element at the front.
    const Mission m = noticeQueue.front();
    noticeQueue.pop_front();
    // Stays set until OnShowComplete, so the "show" animation has to raise that event or the
    // remaining notices keep waiting.
    showing = true;
    if (engine::Text* t = missionName.Get()) t->text = m.achievement.name;
    if (engine::Text* t = missionDesc.Get()) t->text = Describe(m.achievement, m.require);
    if (engine::UiImage* icon = missionIcon.Get()) {
        icon->sprite = MissionItemView::IconOf(m);
        icon->SetEnabled(!icon->sprite.empty());
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("show");
    Shown().push_back(m.achievement.id);
}

void Achievement::OnShowComplete() {
    showing = false;
}

void Achievement::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.function == "OnShowComplete") OnShowComplete();
}

void Achievement::OpenMenu() {
    // The menu is activated before the refresh, because RefreshMenu collects active rows only.
    if (engine::GameObject* m = menu.Get()) m->SetActive(true);
    RefreshMenu();
}

void Achievement::CloseMenu() {
    if (engine::GameObject* m = menu.Get()) m->SetActive(false);
}

void Achievement::RefreshMenu() {
    if (!Initialized) return;
    missions.clear();
    for (MissionItemView* row : gameObject().GetComponentsInChildren<MissionItemView>(false))
        missions.emplace_back(row);
    for (size_t i = 0; i < missions.size(); ++i) {
        MissionItemView* row = missions[i].Get();
        if (!row) continue;
        // With two missions and three rows, the third row is switched off.
        const bool used = i < data.dailyMissions.size();
        row->gameObject().SetActive(used);
        if (used) row->Init(data.dailyMissions[i]);
    }
}

void Achievement::SaveData() {
    // The game's store keeps a write it cannot make yet and makes it later.
    if (engine::Status s = stored_.Save(engine::Prefs(), data); !s)
        engine::Log::Warning(std::string(SAVE_NAME) + " not in the store yet: " + s.message());
}

}  // namespace game
