#include "game/core/profile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/core/json_record.h"
#include "engine/platform/application.h"
#include "game/core/achievement_earned.h"
#include "game/core/event_manager.h"

namespace game {

void Profile::Awake() {
    Load();
}

void Profile::Load() {
    // Members that do not read start from their defaults, the others are kept, and the
    // damaged text is kept aside before the first save (see StoredRecord).
    data = stored_.Load(engine::Prefs());
    if (!stored_.found()) engine::Log::Warning("Init game data!");
}

bool Profile::SaveData() {
    const engine::Status s = stored_.Save(engine::Prefs(), data);
    if (!s.ok()) {
        // Said once per run of failures, not once per frame.
        if (!warnedWriteFailure_)
            engine::Log::Warning("Profile could not be saved: " + s.message());
        warnedWriteFailure_ = true;
        return false;
    }
    warnedWriteFailure_ = false;
    return true;
}

void Profile::Update() {
    if (!needSave) return;
    // A failed write keeps the flag, so the record is written as soon as the store
    // takes writes again: nothing earned is lost to a full disk.
    needSave = !SaveData();
}

void Profile::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void Profile::OnApplicationQuit() {
    data.firstOpen = false;
    SaveData();
    Singleton<Profile>::OnApplicationQuit();
}

void Profile::SetRateShowed(bool v) {
    data.rateShowed = v;
    needSave = true;
}
void Profile::SetPlayerName(std::string v) {
    data.playerName = std::move(v);
    needSave = true;
}
void Profile::SetVIP(bool v) {
    data.vip = v;
    needSave = true;
}
void Profile::SetCoins(int32_t v) {
    const int64_t earned = static_cast<int64_t>(v) - data.coins;
    data.coins = v;
    needSave = true;
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnCoinChange, this);
    if (earned > 0)
        PostAchievement(this, MissionIds::EARN_COINS,
                        static_cast<int32_t>(std::min<int64_t>(earned, INT32_MAX)));
}
void Profile::SetGem(int32_t v) {
    data.gem = v;
    needSave = true;
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnGemChange, this);
}
void Profile::SetLevelNumber(int32_t v) {
    data.level = v;
    needSave = true;
}
void Profile::SetKeyAmount(int32_t v) {
    data.keyAmount = v;
    needSave = true;
}

std::string Profile::ShownAmount(int32_t amount) {
    return std::to_string(std::max<int32_t>(0, amount));
}

void Profile::ClearUserData() {
    engine::Application& app = engine::Application::Get();
    if (!app.persistentDataPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(app.persistentDataPath / SAVE_NAME, ec);
    }
    (void)app.prefs().DeleteAll();
}

}  // namespace game
