/*
 * Keeps stars and hints in memory, loaded in Awake and written back through the one Save.
 * RecordStars and RememberHint save only when something changes; a failed write leaves needSave_
 * set, which the update, pause and quit handlers act on. StarsForWin is a separate rule without
 * state that turns a win's time into stars.
 */
#include "game/core/level_progress.h"

#include <algorithm>

#include "engine/platform/application.h"

namespace game {

void LevelProgress::Awake() {
    data_ = stored_.Load(engine::Prefs(), [](LevelRecord& record, engine::RecordProblems& bad) {
        // A newer game may mean something else by every member: show no stars rather than
        // wrong ones, and keep its text aside (it is the player's).
        if (record.version != RECORD_VERSION) {
            bad.push_back({"version", "is " + std::to_string(record.version) +
                                          ", not a record this game reads (" +
                                          std::to_string(RECORD_VERSION) + ")"});
            // The reset drops the hints as well as the stars, so there is nothing left to check
            // below.
            record = LevelRecord{};
            return;
        }
        for (auto it = record.stars.begin(); it != record.stars.end();) {
            if (it->second < 1 || it->second > MAX_STARS) {
                bad.push_back({"stars." + it->first, "must be 1 to 3"});
                // erase returns the following entry, so only the other branch advances; advancing
                // here too would skip an entry.
                it = record.stars.erase(it);
            } else {
                ++it;
            }
        }
    });
}

int32_t LevelProgress::BestStars(const std::string& levelId) const {
    const auto it = data_.stars.find(levelId);
    return it == data_.stars.end() ? 0 : it->second;
}

bool LevelProgress::RecordStars(const std::string& levelId, int32_t stars) {
    stars = std::clamp<int32_t>(stars, 0, MAX_STARS);
    // After the clamp, 5 counts as 3, and 0 or less can't beat any best, so 0 is never stored. A
    // tie returns false and writes nothing.
    if (stars <= BestStars(levelId)) return false;
    data_.stars[levelId] = stars;
    Save();
    return true;
}

bool LevelProgress::HintUsed(const std::string& levelId) const {
    return std::find(data_.hints.begin(), data_.hints.end(), levelId) != data_.hints.end();
}

void LevelProgress::RememberHint(const std::string& levelId) {
    if (HintUsed(levelId)) return;
    data_.hints.push_back(levelId);
    Save();
}

int32_t LevelProgress::TotalStars() const {
    int32_t total = 0;
    for (const auto& [id, stars] : data_.stars) total += stars;
    return total;
}

void LevelProgress::Save() {
    const engine::Status s = stored_.Save(engine::Prefs(), data_);
    needSave_ = !s.ok();
    // Warns once for a streak of failures, though the save is retried each frame; a success clears
    // the flag, so a later failure warns again.
    if (needSave_ && !warnedWriteFailure_)
        engine::Log::Warning("LevelProgress could not be saved: " + s.message());
    warnedWriteFailure_ = needSave_;
}

void LevelProgress::Update() {
    if (needSave_) Save();
}

void LevelProgress::OnApplicationPause(bool paused) {
    if (paused && needSave_) Save();
}

void LevelProgress::OnApplicationQuit() {
    // The last attempt comes before the base class handles the quit.
    if (needSave_) Save();
    Singleton<LevelProgress>::OnApplicationQuit();
}

int32_t StarsForWin(float seconds, float par, bool needsDrawing, int wallsDrawn) {
    // Game time is a sum of frames: a win in the frame that ends at par may read a hair
    // over it.
    constexpr float kSlack = 0.001f;
    if (needsDrawing && wallsDrawn == 0) return 1;
    // With par 20, a win at 20.0005 s earns three, 35 s two and 41 s one.
    if (par <= 0 || seconds <= par + kSlack) return 3;
    if (seconds <= 2 * par + kSlack) return 2;
    return 1;
}

}  // namespace game
