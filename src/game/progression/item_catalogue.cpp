/*
 * Runs a catalogue of items on two parts: the fixed definition from the asset and the player's
 * record from the store. The item queries and setters first pass through EnsureInit, which loads
 * both on first use, and then read or change the record in memory. Changes that listeners must
 * hear of post OnInteractiveSkin before the save. A refused save leaves unsaved_ set, and Update,
 * pause and quit try the write again from the same record.
 */
#include "game/progression/item_catalogue.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "game/core/event_manager.h"

namespace game {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The wait after refused writes doubles from the first value to the last: 0.5, 1, 2, 4, 8, then 8
// seconds each time.
constexpr double FIRST_RETRY_SECONDS = 0.5;
constexpr double LAST_RETRY_SECONDS = 8;

}  // namespace

// stored_ builds its key from defineAssetName_, so that member must be initialised first. The
// declaration order in the class decides this, not the order written here.
ItemCatalogue::ItemCatalogue(std::string defineAssetName)
    : defineAssetName_(std::move(defineAssetName)), stored_(defineAssetName_ + "_SAVE_DATA") {}

// Initialized stays false when the asset is missing, so each later call tries the load again. The
// result speaks of the asset; data is filled only after the asset has loaded.
bool ItemCatalogue::EnsureInit() {
    if (!Initialized) Init();
    return define.has_value();
}

void ItemCatalogue::Init() {
    define = ItemDefine::Load(defineAssetName_);
    if (!define) {
        engine::Log::Error("Please create ItemDefine asset and name to " + defineAssetName_);
        return;
    }
    // What could be read is kept and a damaged text is kept aside (StoredRecord). A text
    // that does not parse starts an empty record, without the default item: the player's
    // owned list is not guessed.
    data = stored_.Load(engine::Prefs());
    // Only a player with no stored record gets the first item as owned. current stays empty, which
    // Current() resolves to the same item, and nothing is written until the next save.
    if (!stored_.found() && data->owned.empty() && !define->list.empty())
        data->owned.push_back(define->list[0]);
    Initialized = true;
}

const ItemDefine* ItemCatalogue::Define() {
    EnsureInit();
    return define ? &*define : nullptr;
}

std::string ItemCatalogue::DefaultItem() {
    if (!EnsureInit() || define->list.empty()) return "";
    return define->list.front();
}

std::string ItemCatalogue::Current() {
    EnsureInit();
    if (data && !data->current.empty()) return data->current;
    return DefaultItem();
}

void ItemCatalogue::SetCurrent(const std::string& id) {
    EnsureInit();
    if (!data) return;
    data->current = id;
    std::erase(data->newUnlocks, id);
    // Posted after the record has changed, so a listener that reads it back sees the new
    // selection.
    PostChange();
    SaveData();
}

float ItemCatalogue::UnlockIndex() {
    EnsureInit();
    return data ? static_cast<float>(data->unlockIndex) : 0.0f;
}

float ItemCatalogue::UnlockProgress() {
    EnsureInit();
    return data ? data->unlockProgress : 0.0f;
}

void ItemCatalogue::SetUnlockProgress(float value) {
    EnsureInit();
    if (!data) return;
    data->unlockProgress = value;
    SaveData();
}

void ItemCatalogue::Unlock(const std::string& id, bool equip) {
    EnsureInit();
    if (!data) return;
    if (!Contains(data->owned, id)) {
        data->owned.push_back(id);
        if (equip) {
            data->current = id;
            std::erase(data->newUnlocks, id);
        } else {
            data->newUnlocks.push_back(id);
        }
        PostChange();
        SaveData();
    } else if (equip) {
        // Re-equipping an owned item is written with the next change.
        data->current = id;
    }
}

bool ItemCatalogue::Owned(const std::string& id) {
    EnsureInit();
    return data && Contains(data->owned, id);
}

bool ItemCatalogue::HasNew() {
    EnsureInit();
    return data && !data->newUnlocks.empty();
}

bool ItemCatalogue::IsNew(const std::string& skinName) {
    EnsureInit();
    return data && Contains(data->newUnlocks, skinName);
}

bool ItemCatalogue::IsFull() {
    if (!EnsureInit() || define->list.empty()) return true;
    const std::size_t owned = data ? data->owned.size() : 0;
    return owned >= define->list.size();
}

std::string ItemCatalogue::GetItemInProgress() {
    if (!EnsureInit() || !data || define->list.empty()) return "";
    const std::vector<std::string>& list = define->list;
    // Signed 64-bit arithmetic lets the remainder go negative and be lifted back: with 5 items,
    // index -7 gives -2, then 3, and index 7 gives 2.
    const int64_t n = static_cast<int64_t>(list.size());
    // A stored index may be negative; the candidate is still a position in the list.
    const int64_t at = ((static_cast<int64_t>(data->unlockIndex) % n) + n) % n;
    if (!Contains(data->owned, list[at])) return list[at];
    for (const std::string& item : list)
        if (!Contains(data->owned, item)) return item;
    return "";
}

void ItemCatalogue::CreateNewProgress() {
    EnsureInit();
    if (!data) return;
    // Stops at the largest int32_t, where one more step would be signed overflow.
    if (data->unlockIndex < std::numeric_limits<int32_t>::max()) data->unlockIndex++;
    data->unlockProgress = 0;
    SaveData();
}

std::string ItemCatalogue::RandomItem(const std::string& notInclude) {
    if (!EnsureInit() || !data || define->list.empty()) return "";
    // Points into define->list, which stays unchanged here, so no name is copied until one is
    // returned.
    std::vector<const std::string*> pool;
    for (const std::string& item : define->list)
        if (item != notInclude) pool.push_back(&item);
    if (pool.empty()) return "";
    if (pool.size() == 1) return *pool[0];  // nothing to draw
    return *pool[world().random().Below(pool.size())];
}

engine::GameObject* ItemCatalogue::GetTemplate(const std::string& itemName) {
    if (!EnsureInit()) return nullptr;
    return world().LoadTemplate(define->templateFolder + "/" + itemName);
}

std::optional<std::string> ItemCatalogue::GetPreview(const std::string& itemName) {
    if (!EnsureInit()) return std::nullopt;
    std::string path = define->templateFolder + "/Preview/" + itemName;
    if (!engine::Assets().Exists(path, {".png"})) return std::nullopt;
    return path;
}

void ItemCatalogue::PostChange() {
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnInteractiveSkin);
}

void ItemCatalogue::SaveData() {
    if (!data) return;
    unsaved_ = true;
    // Zero marks the first attempt for TryWrite, which warns only then; the retries that follow
    // fail silently.
    retryDelay_ = 0;
    if (TryWrite()) return;
    retryDelay_ = FIRST_RETRY_SECONDS;
    nextRetry_ = engine::Time().realtimeSinceStartup + retryDelay_;
}

bool ItemCatalogue::TryWrite() {
    // StoredRecord keeps a damaged original aside before the record may replace it.
    if (engine::Status s = stored_.Save(engine::Prefs(), *data); !s) {
        if (retryDelay_ == 0)
            engine::Log::Warning(stored_.key() + " could not be saved: " + s.message());
        return false;
    }
    unsaved_ = false;
    return true;
}

void ItemCatalogue::Update() {
    if (!unsaved_ || engine::Time().realtimeSinceStartup < nextRetry_) return;
    if (TryWrite()) return;
    retryDelay_ = std::min(retryDelay_ * 2, LAST_RETRY_SECONDS);
    nextRetry_ = engine::Time().realtimeSinceStartup + retryDelay_;
}

void ItemCatalogue::OnApplicationPause(bool paused) {
    // Does not wait for nextRetry_, since the game may not run again after going to the
    // background. A refusal leaves the schedule to Update.
    if (paused && unsaved_) TryWrite();
}

void ItemCatalogue::OnApplicationQuit() {
    if (unsaved_) TryWrite();
}

}  // namespace game
