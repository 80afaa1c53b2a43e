#pragma once
// LevelProgress: what the player has earned level by level, beside the profile's saved
// level number: the best stars of every level won (1 to 3) and the levels whose hint was
// bought. Levels are named by their stable id (the level file's "id"), so a reordered
// or grown level list keeps every level's stars with it.
//
// The record is compact JSON under its own preference key, "LEVEL_PROGRESS_KEY":
//     {"version":1,"stars":{"first_steps":3,"two_holes":2},"hints":["detour"]}
// It is read member by member (engine::StoredRecord): what reads is kept, and a record
// from a newer version of the game, or stars outside 1..3, read as no stars for what
// they cover; the original text is kept aside first and a warning names it. Nothing here
// ever touches the profile's record or any other key.
//
// Written at once after each change; a write the store refuses is tried again every
// frame, at the pause and at quit, so no star is lost to a full disk.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/json_record.h"
#include "engine/storage/stored_record.h"
#include "game/core/singleton.h"

namespace game {

struct LevelRecord {
    int32_t version = 1;
    std::map<std::string, int32_t> stars;  // best stars by level id, 1-3
    std::vector<std::string> hints;        // ids of the levels whose hint was bought
};

ANTLINE_RECORD(LevelRecord, version, stars, hints)

class LevelProgress : public Singleton<LevelProgress> {
  public:
    static constexpr const char* SAVE_NAME = "LEVEL_PROGRESS_KEY";
    static constexpr int32_t RECORD_VERSION = 1;  // the newest record this game reads
    static constexpr int32_t MAX_STARS = 3;

    // The best stars won in the level, 0 when it has none yet.
    int32_t BestStars(const std::string& levelId) const;
    // Keeps `stars` (1-3) when it beats the level's best, and saves. Returns whether it did.
    bool RecordStars(const std::string& levelId, int32_t stars);
    bool HintUsed(const std::string& levelId) const;
    // Remembers that the level's hint was bought, and saves.
    void RememberHint(const std::string& levelId);
    int32_t TotalStars() const;
    const LevelRecord& data() const { return data_; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Save();
    engine::StoredRecord<LevelRecord> stored_{SAVE_NAME};
    LevelRecord data_;
    bool needSave_ = false;
    bool warnedWriteFailure_ = false;
};

// Stars for a win after `seconds` of game time in a level of par `par` (seconds; 0: the
// level has none): within par three, within twice par two, any win one. A level that
// needs drawing won without a single wall earns one, however quick.
int32_t StarsForWin(float seconds, float par, bool needsDrawing, int wallsDrawn);

}  // namespace game
